/*
 * Turns the content service into a folder of static files plus an nginx.conf that serves them, by
 * asking the service's own functions in process and writing down what they answer. exportSite
 * prepares an Exporter and runs its steps in order: answers, pages, media, the Twitter files and
 * last the configuration. The answer bodies are kept in memory because the pages step searches
 * them for addresses on this site, and each HTML page it writes is searched in turn. File names
 * and nginx rules are built from the same argument list, so a query leads straight to its file. A
 * failing step leaves its reason in the report and ends the run.
 */
#include "server/site-export.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>

#include "content/app-requests.h"
#include "server/content.h"
#include "server/http-caching.h"
#include "server/operations.h"
#include "server/pages.h"
#include "server/settings.h"
#include "server/text-codec.h"
#include "server/twitter-api.h"

namespace vexa {

namespace fs = std::filesystem;
using nlohmann::json;
namespace R = vq::requests;

namespace {

// The file of one answer: every argument the app may send, in a fixed order, as nginx
// spells them from the query ($arg_NAME, still percent-encoded).
constexpr const char* kKeyArgs[] = {"media", "num", "page", "musicid"};
// The last page a paged list is asked for past its end.
constexpr int kFarPage = 100000;

// Letters, digits and - . _ ~ pass unchanged; any other byte becomes % and two upper-case hex
// digits, so "a b" gives "a%20b". File names and the credentials in nginx.conf both rely on this
// spelling, since nginx compares the raw query text: a client has to encode the same way to match.
std::string escapeArg(const std::string& text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    // The byte must be unsigned: a negative char would be invalid for isalnum and would index
    // outside the hex digits.
    for (unsigned char c : text) {
        if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// Builds the file name in the order of kKeyArgs, whatever else the parameters hold. An absent
// argument keeps its name with nothing after the dash, just as nginx expands an unset $arg_ to
// nothing: num=10 and page=2 alone give "media-.num-10.page-2.musicid-.json". nginxConf() spells
// the same pattern, so the two must change together.
std::string answerKey(const Params& params) {
    std::string key;
    for (const char* name : kKeyArgs) {
        auto it = params.find(name);
        key += std::string(key.empty() ? "" : ".") + name + "-" +
               (it == params.end() ? "" : escapeArg(it->second));
    }
    return key + ".json";
}

// Creates missing parent folders and replaces an existing file. The folder error is not looked at,
// because opening the file then fails and is reported. `error` is touched only on failure, so an
// earlier message survives a later success.
bool writeFile(const fs::path& path, const std::string& bytes, std::string& error) {
    std::error_code ec;
    fs::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) error = "cannot write " + path.string();
    return static_cast<bool>(out);
}

// The port is kept as text and is filled in even when the URL names none, so it can be compared
// directly with a port matched in an address.
struct Origin {
    std::string scheme, host, port;
};

// Accepts scheme, host, optional port and at most one closing slash; a path gives nullopt. Group 3
// is the port with its colon and group 4 the digits alone, so the default (443 for https, 80 for
// http) applies when group 4 did not match.
std::optional<Origin> originOf(const std::string& url) {
    static const std::regex form(R"(^(https?)://([A-Za-z0-9.\-]+)(:([0-9]{1,5}))?/?$)");
    std::smatch m;
    if (!std::regex_match(url, m, form)) return std::nullopt;
    return Origin{m[1], m[2], m[4].matched ? m[4].str() : m[1] == "https" ? "443" : "80"};
}

// The state shared by the export steps. It refers to the caller's options and must not outlive
// them. Settings, content, today, base and origin have to be set before the first step runs;
// answers() then fills `texts`, which pages() reads.
struct Exporter {
    const ServerOptions& options;
    fs::path root;  // DIR/static
    Settings settings;
    Content content;
    Date today;
    // Takes the place of "{base}" in bodies; it has no closing slash.
    std::string base;
    Origin origin;
    ExportReport report;
    std::set<std::string> pagePaths;  // met in answers and pages, to be written
    std::vector<std::string> texts;   // bodies to look for addresses in

    // The replacement works on the dumped text, so `result` itself keeps its "{base}" marks.
    std::string body(OperationResult& result) {
        std::string text = result.body.dump();
        replaceAll(text, "{base}", base);
        return text;
    }

    // The parameters are taken by value: the credentials go into this copy, and the caller's set
    // can still be used to name the file.
    OperationResult run(Params params) {
        params.emplace("user", settings.serverKey);
        params.emplace("password", settings.serverPass);
        return runOperation(content, params, settings, today);
    }

    // Used for answers whose links should be followed: the text is remembered for pages() and
    // counted. The other.json and unknown.json files go through writeFile directly and are neither
    // searched nor counted.
    bool write(const std::string& type, const std::string& key, OperationResult& result) {
        const std::string text = body(result);
        texts.push_back(text);
        ++report.answers;
        return writeFile(root / "answers" / type / key, text, report.error);
    }

    // The answer's items, to know when a paged list ends.
    static size_t items(const json& value, const R::Request& r) {
        // A record list holds its paged array under the name in `pagedBy`; other shapes are the
        // array themselves. A missing array or a non-array value counts as 0, which ends the
        // paging. The conditional yields a temporary copy, which the reference keeps alive until
        // the return.
        const json& list = r.shape == R::Shape::RecordList && value.is_object()
                               ? value.value(std::string(r.pagedBy), json::array())
                               : value;
        return list.is_array() ? list.size() : 0;
    }

    // Runs the requests listed in R::all, then the lyrics, then an unknown operation. It stops at
    // the first file that cannot be written.
    bool answers() {
        std::set<std::string> fallbacks;
        for (const R::Request& r : R::all) {
            const std::string type(r.operation);
            // The page is written before its items are counted, so the first empty page is
            // exported too: a list with two filled pages gives files for pages 1, 2 and 3. An
            // unpaged request runs once.
            for (int page = 1; page <= (r.paged ? kFarPage : 1); ++page) {
                Params params{{"type", type}};
                if (!r.media.empty()) params.emplace("media", std::string(r.media));
                if (r.num != 0) params.emplace("num", std::to_string(r.num));
                if (r.paged) params.emplace("page", std::to_string(page));
                OperationResult result = run(params);
                // The payload sits under the operation's own name; if that is absent the value is
                // null and counts as no items.
                const json value = result.body.value(type, json());
                if (!write(type, answerKey(params), result)) return false;
                if (!r.paged || items(value, r) == 0) break;
            }
            // Several requests may share one operation. The set lets the first of them write
            // other.json and the rest skip it.
            if (fallbacks.insert(type).second &&
                !fallback(type, {{"num", "10"}, {"page", "100000"}}))
                return false;
        }
        // Every lyric the content has; any other key answers as the service does, false.
        const std::string lyric(R::kLyricOperation);
        for (const auto& [key, value] : content.lyrics.items()) {
            OperationResult result = run({{"type", lyric}, {std::string(R::kLyricKey), key}});
            if (!write(lyric, answerKey({{std::string(R::kLyricKey), key}}), result)) return false;
        }
        if (!fallback(lyric, {{std::string(R::kLyricKey), "-"}})) return false;
        // This answer is the last choice of nginx's try_files, reached when the type has no
        // other.json of its own.
        OperationResult unknown = run({{"type", "unknownOperation"}});
        return writeFile(root / "answers" / "unknown.json", body(unknown), report.error);
    }

    // What an operation answers for arguments no export file has: past the end of a list.
    bool fallback(const std::string& type, Params params) {
        params.emplace("type", type);
        OperationResult result = run(params);
        // An operation that refuses the far-page arguments is asked again with its type alone, so
        // that other.json holds its plain answer rather than the refusal.
        if (result.status != 200) result = run({{"type", type}});
        return writeFile(root / "answers" / type / "other.json", body(result), report.error);
    }

    // Addresses on this site (or on its embedded hosts, *.localhost on its port) whose
    // pages the export must hold.
    void collect(const std::string& text) {
        // Group 1 is the host, 3 the port digits and 4 the path, which must be present. The path
        // ends at a quote, a space, an angle bracket or a backslash; the backslash matters because
        // a quote inside dumped JSON is written as \".
        static const std::regex address(R"(https?://([A-Za-z0-9.\-]+)(:([0-9]+))?(/[^"'\s<>\\]*))");
        for (std::sregex_iterator it(text.begin(), text.end(), address), end; it != end; ++it) {
            const std::string host = (*it)[1], port = (*it)[3].matched ? (*it)[3].str() : "80";
            std::string path = (*it)[4];
            if (port != origin.port ||
                (host != origin.host && !host.ends_with(".localhost") && host != "localhost"))
                continue;
            // A file is found by path alone, so "/a/b?x=1#c" is collected as "/a/b". With neither
            // mark present the whole path is kept.
            path = path.substr(0, path.find_first_of("?#"));
            // These paths are served from what other steps write, or by nginx rules of their own.
            if (path.starts_with("/media/") || path.starts_with("/json") ||
                path.starts_with("/twitter/"))
                continue;
            // nginx looks files up by the decoded URI, so the name on disk must be decoded as
            // well.
            pagePaths.insert(decodePercent(path));
        }
    }

    // Works through a growing set of paths: those from the settings and the answers come first,
    // and the HTML pages written add more. Needs answers() to have run, or `texts` would be empty.
    bool pages(const std::string& settingsText) {
        // The app's own links come from its settings, written for the shipped service.
        static const std::regex shipped(R"(https?://(127\.0\.0\.1|localhost):[0-9]+(/[^"]*))");
        for (std::sregex_iterator it(settingsText.begin(), settingsText.end(), shipped), end;
             it != end; ++it)
            pagePaths.insert((*it)[2]);
        // nginx serves /ping from a file, so it is asked for here whether or not anything links to
        // it.
        pagePaths.insert("/ping");
        for (const std::string& text : texts) collect(text);
        std::set<std::string> written;
        // Ends because `written` lets each path through once, even when pages link to each other
        // in a circle.
        while (!pagePaths.empty()) {
            // A copy, not a reference, since the next line erases the element.
            const std::string path = *pagePaths.begin();
            pagePaths.erase(pagePaths.begin());
            // The path becomes a file name under `root`, so one containing ".." is passed over.
            if (!written.insert(path).second || path.find("..") != std::string::npos) continue;
            auto page = pageFor(content, path, origin.port);
            // A link without a page, or whose page is not a 200, is skipped and does not fail the
            // export.
            if (!page || page->status != 200) continue;
            std::string text = page->body;
            // Must come before collect(), which recognises full addresses and not "{base}".
            replaceAll(text, "{base}", base);
            // The leading slash is dropped because joining an absolute path would replace `root`
            // altogether. A path such as "/a/" is stored as a/index.html, one of the names nginx
            // tries.
            fs::path file = root / path.substr(1);
            if (path.ends_with("/")) file /= "index.html";
            if (!writeFile(file, text, report.error)) return false;
            ++report.pages;
            if (page->contentType.starts_with("text/html")) collect(text);
        }
        return true;
    }

    // Copies the regular files lying directly in the img and audio folders; subfolders are not
    // entered.
    bool media() {
        std::error_code ec;
        for (const char* kind : {"img", "audio"}) {
            const fs::path from = fs::path(options.mediaDir) / kind, to = root / "media" / kind;
            fs::create_directories(to, ec);
            for (const auto& entry : fs::directory_iterator(from, ec)) {
                if (!entry.is_regular_file()) continue;
                fs::copy_file(entry.path(), to / entry.path().filename(),
                              fs::copy_options::overwrite_existing, ec);
                if (ec) {
                    report.error = "cannot copy " + entry.path().string() + ": " + ec.message();
                    return false;
                }
                ++report.mediaFiles;
            }
        }
        if (ec) report.error = "cannot read " + options.mediaDir + ": " + ec.message();
        return !ec;
    }

    // The Twitter stand-in: a fixed token, the account and the timeline's first page.
    std::string twitter(const std::string& token) {
        TwitterApi api(content, settings, token);
        const std::string bearer = "Bearer " + token;
        // The same token is given to the API object and sent as the bearer, so these calls present
        // the token the object was built with. The answers are stored once, and nginx returns them
        // whatever the query says.
        HttpAnswer user = api.usersShow(
            bearer, {{"screen_name", settings.twitterHandler}, {"include_entities", "false"}});
        const long long now = std::chrono::duration_cast<std::chrono::seconds>(
                                  std::chrono::system_clock::now().time_since_epoch())
                                  .count();
        HttpAnswer timeline = api.userTimeline(bearer,
                                               {{"screen_name", settings.twitterHandler},
                                                {"include_rts", "1"},
                                                {"count", "3"},
                                                {"trim_user", "1"}},
                                               now);
        // The results of these two writes are not tested here; exportSite checks report.error
        // afterwards.
        writeFile(root / "twitter" / "users-show.json", user.body, report.error);
        writeFile(root / "twitter" / "user-timeline.json", timeline.body, report.error);
        // Returned rather than written, because nginx.conf carries the token answer inline.
        return json{{"token_type", "bearer"}, {"access_token", token}}.dump();
    }

    // Builds the whole configuration as text. Its relative paths (static, logs, tmp) resolve
    // against the folder given to nginx with -p, which is the parent of `root`.
    std::string nginxConf(const std::string& tokenAnswer, const std::string& token) {
        const std::string listen =
            (origin.host == "127.0.0.1" || origin.host == "localhost" ? "127.0.0.1:" : "") +
            origin.port;
        // Key and password are encoded before they are joined, so a colon inside either cannot be
        // mistaken for the separator.
        const std::string basic = "Basic " + encodeBase64(escapeArg(settings.twitterKey) + ":" +
                                                          escapeArg(settings.twitterPass));
        // The nginx twin of answerKey(), giving "media-$arg_media.num-$arg_num" and so on. The dot
        // also ends each variable name for nginx. The first argument follows the slash without a
        // dot.
        std::string key = "/answers/$arg_type/";
        for (const char* name : kKeyArgs)
            key += std::string(key.ends_with("/") ? "" : ".") + name + "-$arg_" + name;
        key += ".json";
        // One test per argument, placed ahead of try_files: a value with a character outside this
        // set, such as a raw slash, gets a 400 before it becomes part of a file path. The percent
        // sign is allowed because $arg_ values are still encoded.
        std::string args;
        for (const char* name : kKeyArgs)
            args += std::string("            if ($arg_") + name +
                    " !~ \"^[A-Za-z0-9._~%-]*$\") { return 400 '{\"error\":\"malformed parameter " +
                    name + "\"}'; }\n";
        const std::string twitterDenied =
            R"('{"errors":[{"code":89,"message":"Invalid or expired token."}]}')";
        // In the /json location the type is tested first, then the credentials, then the other
        // arguments. try_files then looks for the exact answer, the operation's other.json and
        // finally unknown.json.
        return "# The Vexa content service as static files. Run in the foreground with\n"
               "#   nginx -p " +
               fs::absolute(root.parent_path()).string() +
               " -c nginx.conf\n"
               "# Answers are found from the query arguments; pid, logs and temporary files "
               "stay here.\n"
               "daemon off;\n"
               "worker_processes auto;\n"
               "pid nginx.pid;\n"
               "error_log logs/error.log warn;\n"
               "events { worker_connections 1024; }\n"
               "http {\n"
               "    access_log logs/access.log;\n"
               "    client_body_temp_path tmp/client-body;\n"
               "    proxy_temp_path tmp/proxy;\n"
               "    fastcgi_temp_path tmp/fastcgi;\n"
               "    uwsgi_temp_path tmp/uwsgi;\n"
               "    scgi_temp_path tmp/scgi;\n"
               "    types {\n"
               "        application/json json; text/html html; text/plain txt;\n"
               "        image/jpeg jpg jpeg; image/png png; image/gif gif;\n"
               "        audio/wav wav; audio/mpeg mp3;\n"
               "    }\n"
               "    default_type text/html;\n"
               "    charset utf-8;\n"
               "    charset_types application/json text/plain;\n"
               "    sendfile on;\n"
               "    tcp_nopush on;\n"
               "    tcp_nodelay on;\n"
               "    keepalive_timeout 30s;\n"
               "    keepalive_requests 10000;\n"
               "    open_file_cache max=10000 inactive=60s;\n"
               "    gzip on;\n"
               "    gzip_types application/json;\n"
               "    gzip_min_length 256;\n"
               "    gzip_vary on;\n"
               "    gzip_proxied any;\n"
               "    server {\n"
               "        listen " +
               listen +
               ";\n"
               "        server_name _;\n"
               "        root static;\n"
               "        location ~ ^/json/?$ {\n"
               "            default_type application/json;\n"
               "            if ($arg_type = \"\") { return 400 '{\"error\":\"missing parameter "
               "type\"}'; }\n"
               "            if ($arg_type !~ \"^[A-Za-z]+$\") { return 400 '{\"error\":\"malformed "
               "parameter type\"}'; }\n"
               "            if ($arg_user != \"" +
               escapeArg(settings.serverKey) +
               "\") { return 403 '{\"error\":\"invalid credentials\"}'; }\n"
               "            if ($arg_password != \"" +
               escapeArg(settings.serverPass) +
               "\") { return 403 '{\"error\":\"invalid credentials\"}'; }\n" + args +
               "            add_header Cache-Control \"public, max-age=" +
               std::to_string(kAnswerMaxAge) +
               "\";\n"
               "            try_files " +
               key +
               " /answers/$arg_type/other.json /answers/unknown.json;\n"
               "        }\n"
               "        location /media/ {\n"
               "            add_header Cache-Control \"public, max-age=" +
               std::to_string(kMediaMaxAge) +
               "\";\n"
               "        }\n"
               "        location = /ping {\n"
               "            default_type text/plain;\n"
               "            add_header Cache-Control \"no-store\";\n"
               "        }\n"
               "        location = /twitter/oauth2/token {\n"
               "            default_type application/json;\n"
               "            if ($http_authorization != \"" +
               basic +
               "\") { return 403 "
               "'{\"errors\":[{\"code\":99,\"message\":\"Unable to verify your credentials\"}]}'; "
               "}\n"
               "            return 200 '" +
               tokenAnswer +
               "';\n"
               "        }\n"
               "        location = /twitter/1.1/users/show.json {\n"
               "            default_type application/json;\n"
               "            if ($http_authorization != \"Bearer " +
               token + "\") { return 401 " + twitterDenied +
               "; }\n"
               "            try_files /twitter/users-show.json =404;\n"
               "        }\n"
               "        location = /twitter/1.1/statuses/user_timeline.json {\n"
               "            default_type application/json;\n"
               "            if ($http_authorization != \"Bearer " +
               token + "\") { return 401 " + twitterDenied +
               "; }\n"
               "            try_files /twitter/user-timeline.json =404;\n"
               "        }\n"
               "        location / {\n"
               "            add_header Cache-Control \"public, max-age=" +
               std::to_string(kPageMaxAge) +
               "\";\n"
               "            try_files $uri $uri/index.html =404;\n"
               "        }\n"
               "    }\n"
               "}\n";
    }
};

}  // namespace

// Returns a report whose `ok` is set only when the last file has been written; each earlier return
// leaves it unset.
ExportReport exportSite(const ServerOptions& options, const std::string& dir) {
    // The initializers follow the member order of Exporter, so a new or moved member needs a
    // change here.
    Exporter e{options, fs::path(dir) / "static", {}, {}, {}, {}, {}, {}, {}, {}};
    // Port 0 cannot stand in a fixed address, so 8470 takes its place. Closing slashes are removed
    // so that "{base}/x" does not get two.
    std::string base =
        options.publicUrl.empty()
            ? "http://127.0.0.1:" + std::to_string(options.port ? options.port : 8470)
            : options.publicUrl;
    while (base.ends_with("/")) base.pop_back();
    auto origin = originOf(base);
    if (!origin) {
        e.report.error = "the public URL must be http(s)://host[:port] with no path";
        return e.report;
    }
    e.base = base;
    e.origin = *origin;
    auto settings = loadSettings(options.settingsPath, e.report.error);
    if (!settings) return e.report;
    e.settings = *settings;
    auto content = loadContent(options.dataDir, e.report.error);
    if (!content) return e.report;
    e.content = std::move(*content);
    // The answers are made for this one day and stay as they are until the next export.
    e.today = options.today.value_or(localToday());
    std::error_code ec;
    // Clears files of an earlier export that the content no longer produces. It comes after
    // settings and content have loaded, so a failure there leaves the old tree in place.
    fs::remove_all(e.root, ec);
    for (const char* sub : {"static", "logs", "tmp"})
        fs::create_directories(fs::path(dir) / sub, ec);
    // Read again as plain text, because pages() searches the whole file for links.
    std::ifstream settingsFile(options.settingsPath);
    const std::string settingsText((std::istreambuf_iterator<char>(settingsFile)),
                                   std::istreambuf_iterator<char>());
    // Fixed for the export: the token is part of nginx.conf.
    const std::string token = "AAAAAAAAAAAAAAAAAAAAAVexaExport" + entityTag(base).substr(1, 16);
    // The order matters: pages() searches what answers() collected. The first step to fail stops
    // the rest.
    if (!e.answers() || !e.pages(settingsText) || !e.media()) return e.report;
    const std::string tokenAnswer = e.twitter(token);
    // Catches a failed write in twitter() before nginx.conf is written.
    if (!e.report.error.empty() ||
        !writeFile(fs::path(dir) / "nginx.conf", e.nginxConf(tokenAnswer, token), e.report.error))
        return e.report;
    e.report.ok = true;
    return e.report;
}

}  // namespace vexa
