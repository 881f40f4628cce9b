/*
 * Turns the text of a script into checked steps, or into one error that names the step at fault.
 * readScript() goes through the text twice: a first pass with StepLocator builds no tree and finds
 * syntax errors and too deep nesting, and only a text that passes is decoded. StepReader then
 * fills one ScriptStep per list element, guided by the kCommands table, and checkSequence() looks
 * at the order of the steps. An error at any stage leaves the list of steps empty. describe() goes
 * the other way and words a step for logs and failures.
 */
#include "platform/script/script.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>

#include "platform/access/keyboard-navigation.h"
#include "platform/data/json.h"

namespace plat {

namespace {

// Deeper than any script needs; keeps a hostile file from exhausting the stack.
constexpr int kMaxDepth = 32;

// Finds which step a syntax error lies in: counts the top-level elements begun.
class StepLocator : public nlohmann::json_sax<Json> {
public:
    // Elements of the top-level list begun so far, which is also the number of the step being
    // read, as steps count from 1.
    int started = 0;
    int errorDepth = -1;
    std::string error;
    bool tooDeep = false;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&,
                     const nlohmann::detail::exception& e) override {
        error = e.what();
        // "[json.exception.parse_error.101] parse error at line 1, column 5: ..."
        if (auto end = error.find("] "); error.rfind("[json.", 0) == 0 && end != std::string::npos)
            error.erase(0, end + 2);
        errorDepth = depth_;
        return false;
    }

    // The step an error at the current depth belongs to: inside an element, that element;
    // between elements, the one that should come next.
    int errorStep() const {
        // Depth 0 is outside the list, so no step is to blame. A fault inside the second object is
        // met at depth 2 with started 2 and gives step 2; a missing comma after the first object
        // is met at depth 1 with started 1 and gives 2 as well.
        if (errorDepth <= 0) return 0;
        return errorDepth == 1 ? started + 1 : started;
    }

private:
    bool value() {
        // Only depth 1 holds steps: the list itself opens at depth 0, and values inside a step lie
        // deeper.
        if (depth_ == 1) ++started;
        return true;
    }
    bool open() {
        // Counted before the depth goes up, so that a container belongs to the level it stands in.
        // The other way round, the top-level list would count as a step and the steps would not.
        value();
        // 32 open levels pass and the 33rd stops the parse. Returning false brings no
        // parse_error() call, so the depth is recorded by hand for errorStep().
        if (++depth_ > kMaxDepth) {
            tooDeep = true;
            errorDepth = depth_;
            return false;
        }
        return true;
    }
    bool close() {
        --depth_;
        return true;
    }

    int depth_ = 0;
};

// A stream keeps six significant digits and no trailing zeros: 16 reads 16, 2.5 reads 2.5 and
// 1500000 reads 1.5e+06.
std::string number(double v) {
    std::ostringstream s;
    s << v;
    return s.str();
}

std::string point(Point p) {
    return "[" + number(p.x) + ", " + number(p.y) + "]";
}

// read() uses the table to find a step's command and to refuse options the command does not take.
// A new command needs an entry in it, a branch in readCommand() and a case in describe().
struct Command {
    const char* name;
    std::initializer_list<const char*> options;
};

// Every step: its command key and the options it takes.
const Command kCommands[] = {
    {"wait", {"wall"}},
    {"waitFor", {"timeout", "contains", "index"}},
    {"tap", {"timeout", "contains", "index", "optional"}},
    {"tapName", {"timeout", "index", "optional"}},
    {"tapAt", {}},
    {"drag", {"ms"}},
    {"key", {}},
    {"keys", {}},
    {"wheel", {"dx"}},
    {"expect", {"contains", "index"}},
    {"expectNot", {"contains"}},
    {"expectScene", {"timeout"}},
    {"screenshot", {}},
    {"dumpTree", {}},
    {"notify", {}},
    {"frames", {"file"}},
};

std::string commandList() {
    std::string names;
    for (const auto& c : kCommands) names += (names.empty() ? "" : ", ") + std::string(c.name);
    return names;
}

// The names for the key step. A letter is a single lower-case one, so A and F1 are refused.
bool isKeyName(const std::string& k) {
    if (k == "back" || k == "menu" || k == "enter") return true;
    return k.size() == 1 && ((k[0] >= 'a' && k[0] <= 'z') || (k[0] >= '0' && k[0] <= '9'));
}

bool isDesktopKey(const std::string& k) {
    return KeyboardNavigation::isNavigationKey(k) || k == "Escape" || k == "Backspace";
}

// Reads one step object; returns the reason when it is not a valid step.
class StepReader {
public:
    StepReader(const Json& j, ScriptStep& step) : j_(j), step_(step) {}

    // First settles which command the step names, then refuses unknown keys, and reads the values
    // last. When a reason comes back, the step may be half filled and is not for use.
    std::optional<std::string> read() {
        if (!j_.is_object()) return "a step is an object such as {\"tap\": \"TEXT\"}";
        const Command* command = nullptr;
        for (const auto& c : kCommands) {
            if (!j_.contains(c.name)) continue;
            if (command)
                return "one step names one command, not both \"" + std::string(command->name) +
                       "\" and \"" + c.name + "\"";
            command = &c;
        }
        if (!command) {
            std::string first = j_.empty() ? std::string("{}") : "\"" + j_.begin().key() + "\"";
            return "unknown step " + first + " (known: " + commandList() + ")";
        }
        for (const auto& item : j_.items()) {
            const std::string& key = item.key();
            if (key == command->name) continue;
            const auto& opts = command->options;
            // A misspelt option such as timout fails the script here instead of being passed over.
            if (std::find_if(opts.begin(), opts.end(), [&](const char* o) { return key == o; }) ==
                opts.end())
                return "\"" + key + "\" is not an option of " + command->name;
        }
        // The command comes first because drag sets its default duration there, which an ms option
        // then replaces. In the other order the default would overwrite the option.
        if (auto why = readCommand(command->name)) return why;
        return readOptions();
    }

private:
    // Each name in kCommands needs its own branch: what matches none of the tests is read as
    // frames at the end.
    std::optional<std::string> readCommand(const std::string& name) {
        const Json& v = j_.at(name);
        using K = ScriptStepKind;
        if (name == "wait") {
            step_.kind = K::Wait;
            if (auto it = j_.find("wall"); it != j_.end()) {
                if (!it->is_boolean()) return std::string("wall is true or false");
                step_.wall = it->get<bool>();
            }
            return readMs(v, "wait", step_.ms);
        }
        if (name == "waitFor" || name == "tap" || name == "expect" || name == "expectNot") {
            step_.kind = name == "waitFor"  ? K::WaitFor
                         : name == "tap"    ? K::Tap
                         : name == "expect" ? K::Expect
                                            : K::ExpectNot;
            return readText(v, name, step_.query.text);
        }
        if (name == "tapName") {
            step_.kind = K::TapName;
            return readText(v, "tapName", step_.query.text);
        }
        if (name == "tapAt") {
            step_.kind = K::TapAt;
            return readPoint(v, "tapAt", step_.at);
        }
        if (name == "drag") {
            step_.kind = K::Drag;
            step_.ms = ScriptStep::kDefaultDragMs;
            if (!v.is_array() || v.size() != 2)
                return std::string("drag needs two points [[X1, Y1], [X2, Y2]]");
            if (auto why = readPoint(v[0], "drag's first point", step_.at)) return why;
            return readPoint(v[1], "drag's second point", step_.to);
        }
        if (name == "key") {
            step_.kind = K::Key;
            if (!v.is_string() || !isKeyName(v.get<std::string>()))
                return std::string(
                    "key needs a key name: \"back\", \"menu\", \"enter\", a letter or a digit");
            step_.value = v.get<std::string>();
            return std::nullopt;
        }
        if (name == "keys") {
            step_.kind = K::Keys;
            if (!v.is_array() || v.empty())
                return std::string("keys needs a list of keys, e.g. [\"Tab\", \"Enter\"]");
            for (const Json& k : v) {
                if (!k.is_string() || !isDesktopKey(k.get<std::string>()))
                    return std::string(
                        "keys takes Tab, Shift+Tab, Enter, Space, Escape, Backspace, Up, Down, "
                        "Left, Right, PageUp, PageDown, Home and End");
                step_.keys.push_back(k.get<std::string>());
            }
            return std::nullopt;
        }
        if (name == "wheel") {
            step_.kind = K::Wheel;
            auto finite = [](const Json& n) {
                return n.is_number() && std::isfinite(n.get<double>());
            };
            if (!v.is_array() || v.size() != 3 || !finite(v[0]) || !finite(v[1]) || !finite(v[2]))
                return std::string("wheel needs [X, Y, DY]: a point in content units and units");
            step_.at = {v[0].get<double>(), v[1].get<double>()};
            // DY goes into to.y and dx into to.x, as distances. [100, 200, -3] gives the point
            // (100, 200) and the distances 0 across and -3 down.
            step_.to = {0, v[2].get<double>()};
            if (j_.contains("dx")) {
                if (!finite(j_["dx"])) return std::string("dx needs a number of units");
                step_.to.x = j_["dx"].get<double>();
            }
            return std::nullopt;
        }
        if (name == "expectScene" || name == "screenshot" || name == "dumpTree") {
            step_.kind = name == "expectScene"  ? K::ExpectScene
                         : name == "screenshot" ? K::Screenshot
                                                : K::DumpTree;
            return readText(v, name, step_.value);
        }
        if (name == "notify") {
            step_.kind = K::Notify;
            if (!v.is_object()) return std::string("notify needs the notification as an object");
            step_.value = jsonEncode(v);
            return std::nullopt;
        }
        // frames
        if (v == "start") {
            step_.kind = K::FramesStart;
            if (j_.contains("file"))
                return std::string("\"file\" goes with {\"frames\": \"stop\"}");
            return std::nullopt;
        }
        // A value that is not a string equals neither word and is refused here too.
        if (v != "stop") return std::string("frames is \"start\" or \"stop\"");
        step_.kind = K::FramesStop;
        // Without file, value stays empty and stopFrames() only prints the summary.
        if (j_.contains("file")) return readText(j_.at("file"), "file", step_.value);
        return std::nullopt;
    }

    // Does not ask which command an option belongs to, as read() has already refused the ones that
    // do not fit. An option left out keeps the value the step has.
    std::optional<std::string> readOptions() {
        if (auto it = j_.find("timeout"); it != j_.end())
            if (auto why = readMs(*it, "timeout", step_.timeout)) return why;
        if (auto it = j_.find("ms"); it != j_.end())
            if (auto why = readMs(*it, "ms", step_.ms)) return why;
        if (auto it = j_.find("contains"); it != j_.end()) {
            if (!it->is_boolean()) return std::string("contains is true or false");
            step_.query.contains = it->get<bool>();
        }
        if (auto it = j_.find("optional"); it != j_.end()) {
            if (!it->is_boolean()) return std::string("optional is true or false");
            step_.optional = it->get<bool>();
        }
        if (auto it = j_.find("index"); it != j_.end()) {
            // The range is tested on a long long before the value is taken as an int, so a huge
            // number cannot wrap into a valid index. 2.0 is refused, because the library reads it
            // as a floating-point number. seekNamed() relies on 1 as the lowest, since it
            // subtracts 1.
            if (!it->is_number_integer() || it->get<long long>() < 1 ||
                it->get<long long>() > 10000)
                return std::string("index is a whole number from 1 (the first match)");
            step_.query.index = it->get<int>();
        }
        return std::nullopt;
    }

    static std::optional<std::string> readMs(const Json& v, const std::string& what, double& out) {
        // The type is asked first, because get<double>() throws on a text. 0 passes: a wait of 0
        // ends on its first frame, and a drag of 0 makes its whole move on the frame after the
        // press.
        if (!v.is_number() || !std::isfinite(v.get<double>()) || v.get<double>() < 0)
            return what + " needs a number of milliseconds (0 or more)";
        out = v.get<double>();
        return std::nullopt;
    }

    static std::optional<std::string> readText(const Json& v, const std::string& what,
                                               std::string& out) {
        // An empty text counts as none, so a later search or file name has something to go by.
        if (!v.is_string() || v.get<std::string>().empty()) return what + " needs a text";
        out = v.get<std::string>();
        return std::nullopt;
    }

    static std::optional<std::string> readPoint(const Json& v, const std::string& what,
                                                Point& out) {
        auto finite = [](const Json& n) { return n.is_number() && std::isfinite(n.get<double>()); };
        if (!v.is_array() || v.size() != 2 || !finite(v[0]) || !finite(v[1]))
            return what + " needs a point [X, Y] in content units";
        out = {v[0].get<double>(), v[1].get<double>()};
        return std::nullopt;
    }

    const Json& j_;
    ScriptStep& step_;
};

// What a whole script must hold beyond each step on its own.
std::optional<ScriptError> checkSequence(const std::vector<ScriptStep>& steps) {
    // Starts and stops have to alternate: start, stop, start is fine, while start, start fails
    // with the number of the second. A start with no stop after it passes, as finish() turns the
    // measuring off.
    bool measuring = false;
    for (const auto& s : steps) {
        if (s.kind == ScriptStepKind::FramesStart) {
            if (measuring) return ScriptError{s.number, "frames already started"};
            measuring = true;
        } else if (s.kind == ScriptStepKind::FramesStop) {
            if (!measuring) return ScriptError{s.number, "frames stop without a start before it"};
            measuring = false;
        }
    }
    return std::nullopt;
}

}  // namespace

std::string describe(const ScriptStep& s) {
    auto quoted = [](const std::string& t) { return "\"" + t + "\""; };
    std::string query = quoted(s.query.text);
    // The first match goes unmarked; a tap on the second OK reads tap "OK" #2.
    if (s.query.index > 1) query += " #" + std::to_string(s.query.index);
    switch (s.kind) {
        case ScriptStepKind::Wait:
            return "wait " + number(s.ms);
        case ScriptStepKind::WaitFor:
            return "waitFor " + query;
        case ScriptStepKind::Tap:
            return "tap " + query;
        case ScriptStepKind::TapName:
            return "tapName " + query;
        case ScriptStepKind::TapAt:
            return "tapAt " + point(s.at);
        case ScriptStepKind::Drag:
            return "drag " + point(s.at) + " to " + point(s.to);
        case ScriptStepKind::Key:
            return "key " + s.value;
        case ScriptStepKind::Keys: {
            std::string all = "keys";
            for (const auto& k : s.keys) all += " " + k;
            return all;
        }
        case ScriptStepKind::Wheel:
            // A wheel at (100, 200) with DY -3 and dx 2 reads wheel [100, 200] by -3 across 2;
            // with dx 0 or left out, the last part is missing.
            return "wheel " + point(s.at) + " by " + number(s.to.y) +
                   (s.to.x != 0 ? " across " + number(s.to.x) : "");
        case ScriptStepKind::Expect:
            return "expect " + query;
        case ScriptStepKind::ExpectNot:
            return "expectNot " + query;
        case ScriptStepKind::ExpectScene:
            return "expectScene " + quoted(s.value);
        case ScriptStepKind::Screenshot:
            return "screenshot " + quoted(s.value);
        case ScriptStepKind::DumpTree:
            return "dumpTree " + quoted(s.value);
        case ScriptStepKind::Notify:
            return "notify " + s.value;
        case ScriptStepKind::FramesStart:
            return "frames start";
        case ScriptStepKind::FramesStop:
            return "frames stop";
    }
    return "?";
}

ScriptRead readScript(std::string_view text) {
    ScriptRead r;
    StepLocator locator;
    // Has to run before jsonDecode(), which builds the whole tree, because the depth limit is kept
    // here. It also supplies the reason and the step, where jsonDecode() gives only a value or
    // nothing.
    if (!Json::sax_parse(text.begin(), text.end(), &locator)) {
        const int step = locator.errorStep();
        r.error = ScriptError{
            step, locator.tooDeep ? "nests deeper than " + std::to_string(kMaxDepth) + " levels"
                                  : "not JSON: " + locator.error};
        return r;
    }
    const std::optional<Json> json = jsonDecode(text);
    // Step 0 stands for the script as a whole.
    if (!json || !json->is_array()) {
        r.error = ScriptError{0, "a script is a JSON list of steps, such as [{\"tap\": \"TEXT\"}]"};
        return r;
    }
    if (json->empty()) {
        r.error = ScriptError{0, "the script has no steps"};
        return r;
    }
    for (std::size_t i = 0; i < json->size(); ++i) {
        ScriptStep step;
        step.number = int(i) + 1;
        if (auto why = StepReader((*json)[i], step).read()) {
            r.error = ScriptError{step.number, *why};
            // Steps read before the bad one are dropped, so a caller never holds part of a script
            // beside an error.
            r.steps.clear();
            return r;
        }
        r.steps.push_back(std::move(step));
    }
    if ((r.error = checkSequence(r.steps))) r.steps.clear();
    return r;
}

}  // namespace plat
