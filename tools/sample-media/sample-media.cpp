// vexa-sample-media SAMPLE_DIR OUT_DIR: draws every picture and synthesizes every audio
// preview that the sample content links to under /media/, at the size its name declares
// ("news-01-640x360.jpg"), into OUT_DIR/img and OUT_DIR/audio. Deterministic.
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QRegularExpression>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>

#include "artwork.h"
#include "melody.h"

namespace {

using nlohmann::json;

// One file to produce. The name is the part of the address after the prefix and doubles as the
// output file name; only pictures use the label.
struct Job {
    std::string name;
    std::string label;
};

// The braces are matched literally: an address counts only while it still carries the unexpanded
// placeholder.
const std::string kImg = "{base}/media/img/";
const std::string kAudio = "{base}/media/audio/";

// The first non-empty string wins in the order title, name, profileName; an object with none of
// them keeps the label of the object around it.
std::string labelOf(const json& object, const std::string& inherited) {
    for (const char* key : {"title", "name", "profileName"}) {
        auto it = object.find(key);
        if (it != object.end() && it->is_string() && !it->get<std::string>().empty())
            return it->get<std::string>();
    }
    return inherited;
}

// Walks the JSON depth first, handing the nearest label down. In {"title": "A", "items": [{"name":
// "B", "cover": X}, Y]}, X gets label B and Y gets A, since arrays pass the label through.
void collect(const json& value, const std::string& label, std::map<std::string, Job>& images,
             std::map<std::string, Job>& audio) {
    if (value.is_object()) {
        std::string here = labelOf(value, label);
        for (const auto& [key, child] : value.items()) collect(child, here, images, audio);
    } else if (value.is_array()) {
        for (const auto& child : value) collect(child, label, images, audio);
    } else if (value.is_string()) {
        const std::string& text = value.get_ref<const std::string&>();
        // Addresses may carry a page name in the text around them; only whole ones count.
        if (text.starts_with(kImg)) {
            std::string name = text.substr(kImg.size());
            // An address met again keeps its first label, so the order of files and keys decides
            // the lettering of a shared picture.
            images.try_emplace(name, Job{name, label});
        } else if (text.starts_with(kAudio)) {
            std::string name = text.substr(kAudio.size());
            audio.try_emplace(name, Job{name, label});
        }
    }
}

// Runs work on every job, even after one fails, and throws only at the end. Work is called from
// several threads at once, so it must not change shared state unguarded, and an exception escaping
// it would terminate the process.
template <typename Work>
void inParallel(const std::vector<Job>& jobs, Work work) {
    std::atomic<size_t> next{0};
    std::atomic<bool> ok{true};
    // hardware_concurrency may return 0 when unknown; the outer max still gives one thread.
    unsigned count = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < count; ++t) {
        threads.emplace_back([&] {
            // The atomic increment hands each index to exactly one thread; a thread stops at its
            // first index past the end.
            for (size_t i = next++; i < jobs.size(); i = next++)
                if (!work(jobs[i])) ok = false;
        });
    }
    // The threads hold references to these locals, so all must finish before ok is read or the
    // function leaves.
    for (auto& t : threads) t.join();
    if (!ok) throw std::runtime_error("some media could not be written");
}

// Qt wants a runtime directory of the user's own and says so on stderr when the session
// has none (a build over ssh or in CI): this run gets a private one (mkdtemp makes it
// 0700), removed at the end.
class PrivateRuntimeDir {
public:
    PrivateRuntimeDir() {
        const char* given = std::getenv("XDG_RUNTIME_DIR");
        // A directory that is already set stays in use; path_ remains empty, so the destructor
        // removes nothing.
        if (given && *given) return;
        std::string path =
            (std::filesystem::temp_directory_path() / "vexa-sample-media-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so path then holds the real name. On failure
        // the run goes on without a directory.
        if (!mkdtemp(path.data())) return;
        path_ = path;
        setenv("XDG_RUNTIME_DIR", path_.c_str(), 1);
    }
    ~PrivateRuntimeDir() {
        if (path_.empty()) return;
        std::error_code ec;
        // The error_code overload reports failure without throwing, which a destructor must not
        // do.
        std::filesystem::remove_all(path_, ec);
    }
    // A copy would be a second owner deleting the same directory.
    PrivateRuntimeDir(const PrivateRuntimeDir&) = delete;
    PrivateRuntimeDir& operator=(const PrivateRuntimeDir&) = delete;

private:
    std::string path_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: vexa-sample-media SAMPLE_DIR OUT_DIR\n";
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must precede app, so that Qt finds the variable at startup and the directory is removed only
    // after app is destroyed.
    const PrivateRuntimeDir runtimeDir;
    QGuiApplication app(argc, argv);

    std::map<std::string, Job> images, audio;
    QDir sample(argv[1]);
    for (const QString& file : sample.entryList({"*.json"}, QDir::Files, QDir::Name)) {
        std::ifstream in(sample.filePath(file).toStdString());
        json content = json::parse(in, nullptr, false);
        if (content.is_discarded()) {
            std::cerr << "vexa-sample-media: " << file.toStdString() << " is not JSON\n";
            return 1;
        }
        collect(content, "", images, audio);
    }

    const QString out = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out + "/img");
    QDir().mkpath(out + "/audio");
    // "news-01-640x360.jpg" gives stem "news-01", 640, 360 and "jpg".
    static const QRegularExpression sized(R"(^([A-Za-z0-9-]+)-(\d+)x(\d+)\.(png|jpg)$)");

    std::vector<Job> imageJobs, audioJobs;
    // Map keys are unique, so no two threads write the same picture.
    for (auto& [name, job] : images) imageJobs.push_back(job);
    for (auto& [name, job] : audio) audioJobs.push_back(job);
    try {
        inParallel(imageJobs, [&](const Job& job) {
            auto m = sized.match(QString::fromStdString(job.name));
            int w = m.hasMatch() ? m.captured(2).toInt() : 0;
            int h = m.hasMatch() ? m.captured(3).toInt() : 0;
            // Catches unmatched names too, as well as numbers too large for int, because toInt
            // returns 0 for those.
            if (w < 1 || h < 1 || w > 4096 || h > 4096) {
                std::cerr << "vexa-sample-media: no size in picture name " << job.name << "\n";
                return false;
            }
            QImage image = drawArtwork(m.captured(1), QString::fromStdString(job.label), w, h);
            // JPEG has no alpha channel, hence the RGB32 conversion; quality -1 selects Qt's
            // default for PNG.
            bool jpeg = m.captured(4) == "jpg";
            QString path = out + "/img/" + QString::fromStdString(job.name);
            return (jpeg ? image.convertToFormat(QImage::Format_RGB32) : image)
                .save(path, jpeg ? "JPG" : "PNG", jpeg ? 88 : -1);
        });
        // Reached only if every picture succeeded, since the call above throws otherwise.
        inParallel(audioJobs, [&](const Job& job) {
            if (!job.name.ends_with(".wav")) {
                std::cerr << "vexa-sample-media: previews are WAV files, not " << job.name << "\n";
                return false;
            }
            std::ofstream file((out + "/audio/").toStdString() + job.name, std::ios::binary);
            // The whole file name, extension included, is the seed, so renaming a preview changes
            // its melody.
            file << wavFile(synthesizePreview(job.name), kPreviewRate);
            return static_cast<bool>(file);
        });
    } catch (const std::exception& e) {
        std::cerr << "vexa-sample-media: " << e.what() << "\n";
        return 1;
    }
    std::cout << "vexa-sample-media: " << imageJobs.size() << " pictures, " << audioJobs.size()
              << " previews in " << out.toStdString() << "\n";
    return 0;
}
