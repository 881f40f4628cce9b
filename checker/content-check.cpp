/*
 * Replays the app's requests for each store and system pair and words what goes wrong as what the
 * fan sees. An answer passes through ask, then records, which files field problems and collects
 * the addresses it meets; discography answers also yield lyric keys, which are asked for next. The
 * collected addresses are fetched in one last pass, on several threads. Walk holds the state these
 * steps share, so their order matters: lyrics needs the keys, and fetchAll needs the addresses and
 * the finished rows.
 */
#include "checker/content-check.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <thread>

#include "checker/http-fetch.h"
#include "checker/media-check.h"
#include "content/answers.h"
#include "content/app-requests.h"
#include "content/envelope.h"
#include "platform/data/encoding.h"

namespace vexa {

namespace {

using vq::read::Json;
namespace R = vq::requests;
namespace F = vq::fields;

// Only the address fetches run in parallel; requests to the service go out one at a time.
constexpr int kFetchThreads = 8;

// Requests that differ only in media, or in asking for everything, need different labels, because
// fetchAll finds a row again by its operation and page text.
std::string label(const R::Request& r) {
    std::string text(r.operation);
    if (!r.media.empty()) text += " media=" + std::string(r.media);
    if (r.num == R::kAll) text += " num=-1";
    return text;
}

// One place an address was met.
struct Reference {
    // operation is the row's full label, not the bare request type; together with page it leads
    // back to the CheckRow.
    std::string operation, page;
    vq::ContentAddress address;
};

// The state of one check. It keeps references to the options and the report, so both must outlive
// it, and what it gathers carries over from one store pair to the next.
struct Walk {
    const CheckOptions& options;
    CheckReport& report;
    std::map<std::string, std::vector<Reference>> addresses;  // by address, in meeting order
    std::map<std::string, std::pair<std::string, std::string>> lyricKeys;  // key -> track, album
    // Set by the first answer of whatever status. From then on a request without an answer is one
    // more problem, not the end of the check.
    bool answeredOnce = false;

    // Calling an empty std::function throws, so a check run without a callback has to be caught
    // here.
    void progress(const std::string& text) {
        if (options.progress) options.progress(text);
    }

    // Raises the row's count and the report's list together. row must be the one the report keeps:
    // the local row before it is pushed, report.rows.back() afterwards.
    void add(const std::string& operation, const std::string& page, CheckRow& row,
             vq::ContentProblem problem) {
        ++row.problems;
        report.problems.push_back({operation, page, std::move(problem)});
    }

    // Empties fields at the end, so that records can reuse one FieldReport without counting a
    // problem twice. An address met again gains another Reference under the same key, which lets
    // fetchAll count its uses.
    void take(const std::string& operation, const std::string& page, CheckRow& row,
              vq::FieldReport& fields) {
        for (auto& p : fields.problems) add(operation, page, row, std::move(p));
        for (auto& a : fields.addresses) addresses[a.url].push_back({operation, page, a});
        fields = {};
    }

    // The answer's envelope value, or nothing after noting why the fan gets none.
    std::optional<Json> ask(const std::string& operation, const std::string& page,
                            std::vector<std::pair<std::string, std::string>> params,
                            const std::pair<std::string, std::string>& storeOs, CheckRow& row) {
        // The order becomes type, user, password, the caller's own parameters, then store and os.
        // An empty store or os is left out, not sent blank.
        params.insert(
            params.begin(),
            {{"type", operation}, {"user", options.user}, {"password", options.password}});
        if (!storeOs.first.empty()) params.emplace_back("store", storeOs.first);
        if (!storeOs.second.empty()) params.emplace_back("os", storeOs.second);
        std::string query;
        for (const auto& [name, value] : params)
            query +=
                (query.empty() ? "" : "&") + plat::urlEscape(name) + "=" + plat::urlEscape(value);
        const Fetched answer = httpGet(options.serviceURL + "?" + query);
        if (!answer.reached) {
            // Silence before any answer means the service itself is down: the check ends and no
            // problem is filed. Later silence is charged to this request alone.
            if (!answeredOnce) {
                report.unreachable = true;
                report.error = options.serviceURL + ": " + answer.error;
            } else {
                add(operation, page, row,
                    {"answer", "", "",
                     "the loading animation for ever: no answer (" + answer.error + ")"});
            }
            return std::nullopt;
        }
        answeredOnce = true;
        // The status is judged before the body is opened, so an error page is reported by its
        // status and not as bad JSON.
        if (answer.status != 200) {
            add(operation, page, row,
                {"answer", "status", std::to_string(answer.status),
                 answer.status == 403 ? "nothing: the service refuses the app's credentials"
                                      : "the loading animation for ever: the app waits for a "
                                        "status 200"});
            return std::nullopt;
        }
        vq::Envelope envelope = vq::openEnvelope(operation, answer.body);
        if (envelope.kind == vq::Envelope::Kind::NotJson) {
            add(operation, page, row,
                {"answer", "", answer.body.substr(0, 40),
                 "the alert \"Oopps\": the answer is not JSON"});
            return std::nullopt;
        }
        // This is the one failure in ask that puts the operation's name in the problem's field;
        // lyrics relies on that to tell a song without a lyric from a failed request.
        if (envelope.kind == vq::Envelope::Kind::Missing) {
            add(operation, page, row,
                {"answer", operation, "(absent)",
                 "nothing new: the answer has no \"" + operation + "\" envelope"});
            return std::nullopt;
        }
        return std::move(envelope.data);
    }

    // A key is the barcode, a dash and the song's place counted from 1, with songs that have no
    // lyric counted too: on an album with barcode 789 the third song gets 789-3 even if the first
    // two have none. When a key comes up again, emplace keeps the titles first noted.
    void noteLyrics(const Json& data) {
        const vq::Discography d = vq::answers::discography(data);
        for (const auto* list : {&d.album, &d.dvd, &d.single}) {
            for (const auto& album : *list) {
                for (std::size_t i = 0; i < album->musics.size(); ++i) {
                    if (!album->musics[i].hasLyric || album->barcode.empty()) continue;
                    lyricKeys.emplace(album->barcode + "-" + std::to_string(i + 1),
                                      std::pair{album->musics[i].title, album->title});
                }
            }
        }
    }

    // The records of one answer; how many items the page held.
    std::size_t records(const R::Request& r, const Json& data, int page, const std::string& op,
                        const std::string& pageText, CheckRow& row) {
        vq::FieldReport fields;
        auto list = [&](const Json& items, const F::Record& table) -> std::size_t {
            // A value that is not a list counts as zero records, which also makes walk stop
            // paging.
            if (!items.is_array()) {
                add(op, pageText, row,
                    {std::string(table.name), "", items.dump().substr(0, 40),
                     "an empty screen: the answer is not a list"});
                return 0;
            }
            // Records are numbered across pages: with num 10, page 3 gives first = 20, so its
            // first item is record 21. Without a positive num there is no page size to multiply,
            // and numbering starts at 1.
            const std::size_t first = r.num > 0 ? std::size_t(page - 1) * r.num : 0;
            for (std::size_t i = 0; i < items.size(); ++i)
                vq::checkRecord(items[i], table, vq::recordName(table, first + i + 1, items[i]),
                                fields);
            take(op, pageText, row, fields);
            return items.size();
        };
        switch (r.shape) {
            case R::Shape::List:
                return list(data, *r.record);
            case R::Shape::Record:
                vq::checkRecord(data, *r.record, std::string(r.record->name), fields);
                take(op, pageText, row, fields);
                return 1;
            case R::Shape::RecordList: {
                // Only the list named by pagedBy sets the count. A page whose other fields are
                // filled but whose list is empty or absent therefore still ends the paging.
                std::size_t count = 0;
                for (const F::Field* f : r.record->fields) {
                    const Json* value = data.is_object() && data.contains(f->key)
                                            ? &data.at(std::string(f->key))
                                            : nullptr;
                    // If the paged list is absent, value is null and the field goes on to the
                    // ordinary check below.
                    if (f->key == r.pagedBy && value) {
                        count = list(*value, *f->inner);
                        continue;
                    }
                    // A record of one field makes checkRecord look at this field alone, so the
                    // paged list, already checked item by item, is not gone over again.
                    const F::Field* one[] = {f};
                    vq::checkRecord(data, F::Record{r.record->name, one},
                                    std::string(r.record->name), fields);
                    take(op, pageText, row, fields);
                }
                return count;
            }
        }
        return 0;
    }

    // Asks every request for one pair, following a paged one until a page brings no records. A
    // failed answer, a repeated page or the page limit ends it as well.
    void walk(const std::pair<std::string, std::string>& storeOs) {
        const std::string pair = storeOs.first + "/" + storeOs.second;
        for (const R::Request& r : R::all) {
            Json previous;
            for (int page = 1; page <= (r.paged ? options.maxPages : 1); ++page) {
                // The pair is added only when several are walked; it keeps their rows apart when
                // fetchAll looks them up.
                const std::string op = label(r) + (options.storeOs.size() > 1 ? " " + pair : "");
                const std::string pageText = r.paged ? std::to_string(page) : "all";
                progress(op + " page " + pageText);
                std::vector<std::pair<std::string, std::string>> params;
                if (!r.media.empty()) params.emplace_back("media", std::string(r.media));
                if (r.num != 0) params.emplace_back("num", std::to_string(r.num));
                if (r.paged) params.emplace_back("page", std::to_string(page));
                CheckRow row{op, pageText, 0, 0};
                auto data = ask(std::string(r.operation), pageText, params, storeOs, row);
                if (report.unreachable) return;
                if (data) {
                    row.records = records(r, *data, page, op, pageText, row);
                    if (r.operation == "getDiscography") noteLyrics(*data);
                }
                // A failed answer is pushed too, so that its problems have a row. The report gets
                // a copy: from here on problems must be counted on report.rows.back(), as a count
                // raised on row would be lost.
                report.rows.push_back(row);
                if (!data || !r.paged || row.records == 0) break;
                // A service that ignores the page number would otherwise be asked up to the limit;
                // comparing the whole data with the page before stops it at page 2.
                if (page > 1 && *data == previous) {
                    add(op, pageText, report.rows.back(),
                        {"answer", "page", pageText,
                         "the same cards again and again: page " + pageText +
                             " repeats the one before"});
                    break;
                }
                // Reached only with records that differ from the page before: with a limit of 200,
                // a filled page 200 is reported as a list without an end.
                if (page == options.maxPages)
                    add(op, pageText, report.rows.back(),
                        {"answer", "page", pageText,
                         "\"CARREGAR MAIS\" for ever: no empty page after " + pageText});
                // Moved last, because the checks above still read the data.
                previous = std::move(*data);
            }
        }
    }

    // Needs the keys that noteLyrics gathers, so it must run after walk. The key takes the page's
    // place in the row, and a lyric that is found counts as one record.
    void lyrics(const std::pair<std::string, std::string>& storeOs) {
        for (const auto& [key, names] : lyricKeys) {
            progress("getLyric " + key);
            CheckRow row{std::string(R::kLyricOperation), key, 0, 0};
            auto data = ask(std::string(R::kLyricOperation), key,
                            {{std::string(R::kLyricKey), key}}, storeOs, row);
            if (data) {
                row.records = 1;
                vq::FieldReport fields;
                vq::checkRecord(*data, F::lyric::record,
                                "lyric of «" + names.first + "» (" + names.second + ")", fields);
                take(row.operation, key, row, fields);
            } else if (row.problems > 0 &&
                       report.problems.back().problem.field == R::kLyricOperation) {
                // The envelope held false or nothing: the lyric button finds no lyric.
                report.problems.back().problem.fanSees =
                    "\"LETRA\" of «" + names.first +
                    "» opens nothing: the service has no lyric "
                    "for its key (or set hasLyric to false)";
            }
            report.rows.push_back(row);
        }
    }

    void fetchAll() {
        // One fetch per address and declared size: the same picture may be declared twice.
        struct Job {
            const Reference* first;
            std::optional<std::string> problem;
        };
        // The jobs point into the vectors held by addresses, so no reference may be added there
        // until the last loop is done.
        std::vector<Job> jobs;
        for (const auto& [url, refs] : addresses) {
            // An address declared twice as 300 x 300 and once as 600 x 600 makes two jobs. No
            // declared size counts as 0 x 0.
            std::set<std::pair<int, int>> sizes;
            for (const Reference& ref : refs) {
                const auto& d = ref.address.declared;
                if (sizes.insert(d ? std::pair{d->width, d->height} : std::pair{0, 0}).second)
                    jobs.push_back({&ref, std::nullopt});
            }
        }
        report.addresses = addresses.size();
        std::atomic<std::size_t> next{0}, done{0};
        std::mutex progressMutex;
        auto work = [&] {
            // next++ gives each index to exactly one worker, so a worker writes only its own job's
            // problem and needs no lock for it. jobs must keep its size while the threads run.
            for (std::size_t i; (i = next++) < jobs.size();) {
                const vq::ContentAddress& a = jobs[i].first->address;
                jobs[i].problem = addressProblem(a.url, a.kind, a.declared);
                // Keeps the callback from running on two threads at once. As done is raised under
                // the same lock, the numbers shown rise in order.
                std::lock_guard lock(progressMutex);
                progress("addresses " + std::to_string(++done) + "/" + std::to_string(jobs.size()));
            }
        };
        std::vector<std::thread> threads;
        for (int t = 0; t < kFetchThreads; ++t) threads.emplace_back(work);
        for (auto& t : threads) t.join();
        // These pointers into report.rows hold only while no row is added; the loop below adds
        // problems alone.
        std::map<std::pair<std::string, std::string>, CheckRow*> rows;
        for (CheckRow& row : report.rows) rows[{row.operation, row.page}] = &row;
        for (const Job& job : jobs) {
            if (!job.problem) continue;
            const Reference& ref = *job.first;
            // Other uses count whatever size they declare: three references give "(and 2 more
            // uses)". The problem is charged to the job's first reference.
            const std::size_t others = addresses[ref.address.url].size() - 1;
            std::string value = ref.address.url;
            if (others > 0) value += " (and " + std::to_string(others) + " more uses)";
            CheckRow* row = rows[{ref.operation, ref.page}];
            if (row) ++row->problems;
            report.problems.push_back(
                {ref.operation,
                 ref.page,
                 {ref.address.record, ref.address.field, value, *job.problem}});
        }
    }
};

}  // namespace

std::optional<std::string> addressProblem(const std::string& url, F::Kind kind,
                                          std::optional<plat::PixelSize> declared) {
    const bool audio = kind == F::Kind::AudioURL;
    const Fetched got = httpGet(url, audio ? "bytes=0-" : "");
    const char* fan = kind == F::Kind::PictureURL ? "a grey box for ever"
                      : audio                     ? "a play button that plays nothing"
                      : kind == F::Kind::PageURL  ? "an empty web view"
                                                  : "a link to an error page";
    if (!got.reached) return std::string(fan) + ": unreachable (" + got.error + ")";
    // "bytes=0-" covers the whole file but asks for it as a range, which a server with Range
    // support answers with 206. A 200 means the header was ignored.
    if (audio && got.status == 200)
        return std::string("a preview that cannot be resumed or sought: no Range support");
    // httpGet follows redirects, so a 3xx that remains counts as a failure, except for a plain
    // link, which passes with a status below 400.
    if (got.status >= 400 || (kind != F::Kind::LinkURL && got.status >= 300))
        return std::string(fan) + ": status " + std::to_string(got.status);
    switch (kind) {
        case F::Kind::PictureURL:
            return pictureProblem(got.body, declared);
        case F::Kind::AudioURL: {
            auto seconds = audioSeconds(got.body);
            if (!seconds) return std::string(fan) + ": the file is not audio the checker decodes";
            if (std::fabs(*seconds - kPreviewSeconds) > kPreviewSlack) {
                std::ostringstream text;
                text.precision(1);
                text << std::fixed << "a preview of " << *seconds << " s instead of about "
                     << kPreviewSeconds << " s";
                return text.str();
            }
            return std::nullopt;
        }
        case F::Kind::PageURL:
            // Searched for, not compared, since the header may carry more, as in "text/html;
            // charset=utf-8". A missing header reads as empty and is reported.
            if (got.header("content-type").find("text/html") == std::string::npos)
                return std::string(fan) + ": the page is " + got.header("content-type");
            return std::nullopt;
        default:
            return std::nullopt;
    }
}

// An address shared by several pairs is gathered first and fetched after the loop, not once per
// pair. An unreachable service returns early, before lyrics or addresses are tried.
CheckReport checkContent(const CheckOptions& options) {
    CheckReport report;
    report.service = options.serviceURL;
    Walk walk{options, report, {}, {}};
    for (const auto& storeOs : options.storeOs) {
        walk.walk(storeOs);
        if (report.unreachable) return report;
        walk.lyrics(storeOs);
    }
    walk.fetchAll();
    return report;
}

std::string reportTable(const CheckReport& report) {
    std::ostringstream out;
    if (report.unreachable) {
        out << "The service did not answer: " << report.error << "\n";
        return out.str();
    }
    // The length of the heading "operation", so the column is not narrower than its title.
    std::size_t width = 9;
    for (const CheckRow& row : report.rows) width = std::max(width, row.operation.size());
    out << "Service " << report.service << "\n\n";
    // The inner limits keep at least one space after a long text: a page text of 15 characters or
    // more gets 16 - 15 = 1.
    auto line = [&](const std::string& a, const std::string& b, const std::string& c,
                    const std::string& d) {
        out << a << std::string(width + 2 - std::min(width + 1, a.size()), ' ') << b
            << std::string(16 - std::min<std::size_t>(15, b.size()), ' ') << c
            << std::string(9 - std::min<std::size_t>(8, c.size()), ' ') << d << "\n";
    };
    line("operation", "page", "records", "problems");
    for (const CheckRow& row : report.rows)
        line(row.operation, row.page, std::to_string(row.records), std::to_string(row.problems));
    out << "\n"
        << report.rows.size() << " answers, " << report.addresses << " addresses, "
        << report.problems.size() << " problems\n";
    for (const CheckProblem& p : report.problems) {
        out << "\n"
            << p.operation << " page " << p.page << ": " << p.problem.record << "\n  "
            << (p.problem.field.empty() ? "" : p.problem.field + " = ") << p.problem.value
            << "\n  the fan sees " << p.problem.fanSees << "\n";
    }
    return out.str();
}

std::string reportJson(const CheckReport& report) {
    Json out = {{"service", report.service},
                {"clean", report.clean()},
                {"unreachable", report.unreachable},
                {"addresses", report.addresses}};
    if (report.unreachable) out["error"] = report.error;
    // Set before the loop so that a report without rows still has an empty list under this key.
    out["rows"] = Json::array();
    for (const CheckRow& row : report.rows)
        out["rows"].push_back({{"operation", row.operation},
                               {"page", row.page},
                               {"records", row.records},
                               {"problems", row.problems}});
    out["problems"] = Json::array();
    for (const CheckProblem& p : report.problems)
        out["problems"].push_back({{"operation", p.operation},
                                   {"page", p.page},
                                   {"record", p.problem.record},
                                   {"field", p.problem.field},
                                   {"value", p.problem.value},
                                   {"fanSees", p.problem.fanSees}});
    // The samples of an answer are cut at 40 bytes, perhaps inside a character, and dump throws on
    // invalid UTF-8 by default; replace writes a substitute character.
    return out.dump(1, ' ', false, Json::error_handler_t::replace) + "\n";
}

}  // namespace vexa
