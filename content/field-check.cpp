/*
 * Walks a JSON record alongside its field table and collects the problems found and the web
 * addresses met. record() goes through the table's fields, field() picks the check by kind, and
 * nested kinds lead back to record() with a longer path. Findings are appended to one shared
 * FieldReport, so the walk goes on after a problem. Later checks lean on earlier ones: an upper
 * limit is tested once count() has accepted a whole number, and the calendar once day, month and
 * year are each in range.
 */
#include "content/field-check.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

namespace vq {

namespace {

using fields::Field;
using fields::Kind;
using fields::Need;
using read::Json;

// Strings keep their JSON quotes, so an empty text shows as "" and differs from an absent one.
// Anything over 60 bytes becomes 57 plus three dots, 60 in all.
std::string shown(const Json* value) {
    if (!value) return "(absent)";
    std::string text = value->dump();
    if (text.size() > 60) text = text.substr(0, 57) + "...";
    return text;
}

// The top level has an empty path, which gives "date" rather than ".date"; below it, "date" and
// "month" give "date.month".
std::string join(const std::string& path, std::string_view key) {
    return path.empty() ? std::string(key) : path + "." + std::string(key);
}

// Holds references only, so the record name and the report must outlive it.
struct Checker {
    const std::string& name;
    FieldReport& out;

    void problem(const std::string& path, const Json* value, std::string fanSees) {
        out.problems.push_back({name, path, shown(value), std::move(fanSees)});
    }

    // The raw value under key: absent when the key is missing or null.
    static const Json* raw(const Json& j, std::string_view key) {
        if (!j.is_object()) return nullptr;
        auto it = j.find(key);
        return it == j.end() || it->is_null() ? nullptr : &*it;
    }

    // Looks at the lower-case scheme prefix and nothing else; whether the address answers is for
    // the caller to find out by fetching it.
    static bool isAddress(const std::string& url) {
        return url.starts_with("http://") || url.starts_with("https://");
    }

    void record(const Json& value, const fields::Record& table, const std::string& path) {
        if (!value.is_object()) {
            // At the top level the path is empty, so the table's own name stands in for it.
            problem(path.empty() ? std::string(table.name) : path, &value,
                    "the " + std::string(table.name) + " is not shown: it is not a record");
            return;
        }
        // The table drives the loop, so keys in the record that the table does not list are passed
        // over.
        for (const Field* f : table.fields) field(value, *f, path);
    }

    void field(const Json& parent, const Field& f, const std::string& parentPath) {
        const std::string path = join(parentPath, f.key);
        const Json* v = raw(parent, f.key);
        const bool optional = f.need == Need::Optional;
        // false and "" are "none" for the optional addresses and pictures.
        const bool none = !v || (v->is_boolean() && !v->get<bool>()) ||
                          (v->is_string() && v->get_ref<const std::string&>().empty());
        // A null value counts as absent here too. Past this point v is not null, which the cases
        // below rely on when they dereference it.
        if (!v) {
            if (!optional) problem(path, v, "nothing where the " + std::string(f.key) + " goes");
            return;
        }
        switch (f.kind) {
            case Kind::Text:
                if (optional && none) return;
                if (!v->is_string() && !v->is_number())
                    return problem(path, v, "an empty " + std::string(f.key) + ": not a text");
                // A required text must hold something; an optional one given as "" or false has
                // already returned above.
                if (!optional && read::text(*v).empty())
                    problem(path, v, "an empty " + std::string(f.key));
                return;
            case Kind::Choice: {
                const std::string text = read::text(*v);
                // The whole text must equal one of the table's choices, upper and lower case
                // included. An optional choice given as "" is still looked up, since only an
                // absent one was skipped.
                if (std::find(f.choices.begin(), f.choices.end(), text) == f.choices.end())
                    problem(path, v, "no known " + std::string(f.key) + " (picture, name)");
                return;
            }
            case Kind::Flag:
                if (!v->is_boolean())
                    problem(path, v, "a flag read the wrong way: write true or false");
                return;
            case Kind::Count:
                count(path, v, 0);
                return;
            case Kind::Date:
            case Kind::EventTime:
            case Kind::PostTime:
            case Kind::DateOrText:
                // For this kind any string will do; anything else must be a date record, checked
                // without hour and minute.
                if (f.kind == Kind::DateOrText && v->is_string()) return;
                date(*v, f.kind, path);
                return;
            case Kind::Image:
                image(*v, path);
                return;
            case Kind::ImageOrEmpty:
                // Here false and "" pass even when the field is required, unlike a missing key,
                // which was reported above.
                if (!none) image(*v, path);
                return;
            case Kind::ImageVariants:
                // raw() gives null for a value that is not an object, so both failures are
                // reported under the thumbnail's path.
                if (!v->is_object() || !raw(*v, "thumbnail"))
                    problem(join(path, "thumbnail"), raw(*v, "thumbnail"),
                            "no cover on the home screen and in the menu");
                // Goes by the answer's keys, so variants under other names are checked as well.
                if (v->is_object())
                    for (const auto& [key, variant] : v->items()) image(variant, join(path, key));
                return;
            case Kind::PictureURL:
            case Kind::AudioURL:
            case Kind::PageURL:
            case Kind::LinkURL:
                if (none) {
                    if (!optional)
                        problem(path, v, "nothing where the " + std::string(f.key) + " goes");
                    return;
                }
                address(*v, f.kind, path, std::nullopt);
                return;
            case Kind::Links:
                if (!v->is_object()) return problem(path, v, "no streaming links");
                for (const auto& [key, link] : v->items()) {
                    // An empty string means no link for that service; any other value that is not
                    // an http(s) text is reported by address().
                    const bool empty = link.is_string() && link.get<std::string>().empty();
                    if (!empty) address(link, Kind::LinkURL, join(path, key), std::nullopt);
                }
                return;
            case Kind::Duration:
                duration(*v, path);
                return;
            case Kind::Record:
                record(*v, *f.inner, path);
                return;
            case Kind::Records:
                if (!v->is_array()) return problem(path, v, "an empty list: not a list");
                // Paths count from 1 for the reader: index 1 in the list is reported as "[2]".
                for (std::size_t i = 0; i < v->size(); ++i)
                    record((*v)[i], *f.inner, path + "[" + std::to_string(i + 1) + "]");
                return;
            case Kind::Keyed:
                if (!v->is_object()) return problem(path, v, "no profiles: not a record");
                // The keys are data rather than table entries; each inner value is checked against
                // the same table, and its key becomes part of the path.
                for (const auto& [key, inner] : v->items())
                    record(inner, *f.inner, join(path, key));
                return;
        }
    }

    // A whole number from `least` on; the number itself when it is one.
    std::optional<int> count(const std::string& path, const Json* v, int least) {
        const std::optional<double> n = read::number(*v);
        if (!n) {
            problem(path, v, "0 or nothing: not a number");
            return std::nullopt;
        }
        // 2.5 fails because its floor is 2. The 1e9 limit keeps the cast at the end within int.
        if (*n != std::floor(*n) || std::fabs(*n) > 1e9) {
            problem(path, v, "a broken number: not a whole number");
            return std::nullopt;
        }
        if (*n < least) {
            problem(path, v, "a number below " + std::to_string(least));
            return std::nullopt;
        }
        return static_cast<int>(*n);
    }

    // Reports at most one problem per part: absent and too large here, the rest inside count().
    // For a month, 13 passes count() and fails against most, while 0 is already refused there as
    // below 1.
    std::optional<int> part(const Json& date, const Field& f, const std::string& path, int least,
                            int most, const char* fanSees) {
        const Json* v = raw(date, f.key);
        const std::string at = join(path, f.key);
        if (!v) {
            problem(at, v, fanSees);
            return std::nullopt;
        }
        auto n = count(at, v, least);
        if (n && *n > most) {
            problem(at, v, fanSees);
            return std::nullopt;
        }
        return n;
    }

    void date(const Json& v, Kind kind, const std::string& path) {
        if (!v.is_object()) return problem(path, &v, "a blank date: not a date record");
        namespace D = fields::date;
        auto day = part(v, D::day, path, 1, 31, "a blank or wrong day");
        auto month = part(v, D::month, path, 1, 12, "a blank month name: months go from 1 to 12");
        auto year = part(v, D::year, path, 1900, 2200, "a wrong year");
        // Runs only when all three parts were accepted, so a month of 13 is not reported a second
        // time as a day that does not exist. 31 April passes the separate ranges and is caught
        // here.
        if (day && month && year && !isRealDate(*day, *month, *year))
            problem(join(path, D::day.key), raw(v, D::day.key), "a day that does not exist");
        // Plain dates end here, so an hour or minute in them is not looked at.
        if (kind != Kind::EventTime && kind != Kind::PostTime) return;
        part(v, D::hour, path, 0, 23, "a wrong hour: hours go from 0 to 23");
        auto minute = part(v, D::min, path, 0, 59, "a wrong minute: minutes go from 0 to 59");
        // Posts show the minute as written: 7 reads "11:7".
        if (kind == Kind::PostTime && minute) {
            // Dereferencing is sound because minute has a value only when the key was there.
            const std::string text = read::text(*raw(v, D::min.key));
            const Json* hour = raw(v, D::hour.key);
            // The length of the text is tested, not the number: "07" passes, while 7 has one
            // character and is reported. A missing hour leaves its side of the message empty.
            if (text.size() != 2)
                problem(join(path, D::min.key), raw(v, D::min.key),
                        "the time \"" + (hour ? read::text(*hour) : std::string()) + ":" + text +
                            "\": write the minute with two digits");
        }
    }

    void duration(const Json& v, const std::string& path) {
        if (!v.is_object()) return problem(path, &v, "no duration: not a record");
        namespace D = fields::duration;
        const std::string min = read::text(v, D::min.key), sec = read::text(v, D::sec.key);
        if (min.empty() || sec.empty()) return;  // shown only when both are there
        // The first two tests make the text comparison match the numeric one: with exactly two
        // digits, "07" sorts below "59" and "75" above it.
        if (sec.size() != 2 || sec.find_first_not_of("0123456789") != std::string::npos ||
            sec > "59")
            problem(join(path, D::sec.key), raw(v, D::sec.key),
                    "a duration such as \"" + min + ":" + sec +
                        "\": write the seconds as two digits from 00 to 59");
        // Minutes may have any number of digits, so "125" passes.
        if (min.find_first_not_of("0123456789") != std::string::npos)
            problem(join(path, D::min.key), raw(v, D::min.key), "a broken duration");
    }

    void image(const Json& v, const std::string& path) {
        if (!v.is_object()) return problem(path, &v, "a grey box: not an image record");
        namespace I = fields::image;
        const Json* url = raw(v, I::url.key);
        std::optional<int> width, height;
        // Both sides are checked before the address, so one picture can yield a problem for its
        // width, its height and its address together.
        for (const Field* f : {&I::width, &I::height}) {
            const Json* side = raw(v, f->key);
            const std::string at = join(path, f->key);
            if (!side) {
                problem(at, side, "a picture squeezed into 40 units: no " + std::string(f->key));
                continue;
            }
            // The pointer tells which side this round is about; a refused number leaves that side
            // unset.
            auto n = count(at, side, 1);
            (f == &I::width ? width : height) = n;
        }
        if (!url || !url->is_string() || url->get<std::string>().empty())
            return problem(join(path, I::url.key), url, "a grey box for ever: no address");
        std::optional<plat::PixelSize> declared;
        // The declared size needs both sides. With one missing or refused, the address is still
        // handed on, but without a size to compare.
        if (width && height) declared = plat::PixelSize{*width, *height};
        address(*url, Kind::PictureURL, join(path, I::url.key), declared);
    }

    void address(const Json& v, Kind kind, const std::string& path,
                 std::optional<plat::PixelSize> declared) {
        // A value that is not a string becomes an empty address, which fails the prefix test and
        // is reported with the original value.
        const std::string url = v.is_string() ? v.get<std::string>() : std::string{};
        if (!isAddress(url))
            return problem(path, &v, "a link that goes nowhere: not an http(s) address");
        out.addresses.push_back({url, kind, name, path, declared});
    }
};

}  // namespace

// The month is tested first because it indexes the table of days. February gets its extra day by
// the Gregorian rule: 2024 and 2000 have 29 days, 1900 has 28.
bool isRealDate(int day, int month, int year) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1) return false;
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return day <= days[month - 1] + (month == 2 && leap ? 1 : 0);
}

void checkRecord(const read::Json& value, const fields::Record& table, const std::string& record,
                 FieldReport& out) {
    // The empty path marks the top level. The report is only added to, so one report can gather
    // the findings of many records.
    Checker{record, out}.record(value, table, "");
}

std::string recordName(const fields::Record& table, std::size_t position, const read::Json& value) {
    std::string name = std::string(table.name) + " " + std::to_string(position);
    // The title is tried before the name; when neither has text, kind and position alone identify
    // the record.
    for (const char* key : {"title", "name"}) {
        const std::string text = read::text(value, key);
        if (!text.empty()) return name + " \u00ab" + text.substr(0, 40) + "\u00bb";
    }
    return name;
}

}  // namespace vq
