/*
 * Builds a working app context for each test: platform parts over a temporary folder, a local
 * content server, then the config, device and service client that depend on them. Requests pass
 * through http, whose list of addresses serviceRequests() searches and decodes. findText() and
 * tapText() work on the display's stage, with virtual time moved on between touches. The
 * destructor stops the server and deletes the folder.
 */
#include "tests/content/service-fixture.h"

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <unistd.h>

#include "toolkit/display-helpers.h"

namespace vq::test {

// Writes the signature (8 bytes), the IHDR chunk (25) and an empty IEND (12), 45 bytes in all,
// which is the least probe() accepts. IHDR's checksum is written as 0; probe() does not look at
// it.
std::string pngBytes(int width, int height) {
    auto be32 = [](unsigned v) {
        return std::string{static_cast<char>(v >> 24), static_cast<char>(v >> 16),
                           static_cast<char>(v >> 8), static_cast<char>(v)};
    };
    std::string png = "\x89PNG\r\n\x1a\n";
    // The length 5 is needed because the literal holds zero bytes; without it the string would end
    // after two.
    png += be32(13) + "IHDR" + be32(static_cast<unsigned>(width)) +
           be32(static_cast<unsigned>(height)) + std::string("\x08\x02\x00\x00\x00", 5) + be32(0);
    png += be32(0) + "IEND" + be32(0xAE426082u);
    return png;
}

std::optional<plat::PixelSize> PngFileSource::probe(plat::Directory dir,
                                                    const std::string& file) const {
    // images is first made with a null Files and replaced in the fixture's constructor; until then
    // it knows no picture.
    if (!files_) return std::nullopt;
    const auto path = files_->pathFor(file, dir);
    // With an error code, a path that can't be read counts as no picture instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The size is checked first, so the fixed offsets used below lie inside the file.
    if (bytes.size() < 45 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) return std::nullopt;
    // A chunk ends with its 4-byte type and 4-byte checksum when it has no data, so the type
    // starts 8 bytes from the end.
    if (bytes.compare(bytes.size() - 8, 4, "IEND") != 0) return std::nullopt;
    auto be32 = [&](std::size_t at) {
        int v = 0;
        // The cast keeps bytes above 0x7F from being sign-extended: 00 00 02 80 gives 640.
        for (int i = 0; i < 4; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[at + i]);
        return v;
    };
    // Width follows the signature (8), chunk length (4) and type (4), so it starts at 16; height
    // is the next four bytes.
    return plat::PixelSize{be32(16), be32(20)};
}

ServiceTest::ServiceTest() {
    // The process id and this counter give each fixture its own folder, even when several test
    // programs run at once.
    static std::atomic<int> counter{0};
    root = std::filesystem::temp_directory_path() /
           ("vq-service-" + std::to_string(getpid()) + "-" + std::to_string(counter++));
    // Clears what an earlier process with the same id may have left.
    std::filesystem::remove_all(root);
    files = std::make_unique<plat::Files>(
        plat::Files::Roots{root / "documents", root / "tmp", std::filesystem::path(VQ_SOURCE_DIR)});
    images = PngFileSource(files.get());
    display = std::make_unique<plat::Display>(runtime, fonts, images);
    touch = std::make_unique<plat::Touch>(runtime, *display);
    transitions = std::make_unique<plat::Transitions>(runtime, *display);
    scenes = std::make_unique<plat::SceneManager>(runtime, *display, *touch);
    native = std::make_unique<plat::Native>(runtime, *display, host);
    platform.runtime = &runtime;
    platform.display = display.get();
    platform.transitions = transitions.get();
    platform.touch = touch.get();
    platform.scenes = scenes.get();
    platform.http = &http;
    platform.files = files.get();
    platform.native = native.get();

    vexa::ServerOptions options;
    // The OS picks the port, so the server's addresses are read after start().
    options.port = 0;
    content = std::make_unique<vexa::ContentServer>(options);
    // Records a failure but lets the constructor finish, so the members the destructor uses exist.
    if (!content->start()) ADD_FAILURE() << "content server: " << content->error();

    config = std::make_shared<AppConfig>();
    config->serverURL = content->serviceUrl();
    config->serverKEY = content->settings().serverKey;
    config->serverPASS = content->settings().serverPass;
    config->probeURL = content->baseUrl() + "/ping";
    ctx = std::make_unique<Context>(platform);
    ctx->APP_CONFIG = config;
    auto device = std::make_shared<Device>();
    device->isApple = true;
    device->OS = "ios";
    device->store = "apple";
    ctx->DEVICE = device;
    // Comes last because it reads config and ctx->DEVICE.
    remakeServer();
}

void ServiceTest::remakeServer() {
    ctx->SERVER = std::make_shared<ContentClient>(platform, serverSettings(*config, *ctx->DEVICE),
                                                  ctx->imageCache, ctx->print);
    // The callback belongs to one client and must be set again on each new one. It holds a plain
    // pointer to this fixture.
    ctx->SERVER->onConnectionLost = [this] { showConnectionLost(*ctx); };
}

ServiceTest::~ServiceTest() {
    content->stop();
    std::filesystem::remove_all(root);
}

void ServiceTest::registerBlankScene(const std::string& name) {
    scenes->registerScene(name, [] { return std::make_unique<plat::Scene>(); });
}

std::vector<std::map<std::string, std::string>> ServiceTest::serviceRequests(
    const std::string& operation) const {
    auto decode = [](const std::string& text) {
        std::string out;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // An escape needs two characters after the '%': "a%4" stays as it is, and '+' is not
            // turned into a space.
            if (text[i] == '%' && i + 2 < text.size()) {
                out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
                i += 2;
            } else {
                out += text[i];
            }
        }
        return out;
    };
    std::vector<std::map<std::string, std::string>> found;
    for (const std::string& url : http.requested) {
        // Compares with config->serverURL as it is now, so requests sent before a test changed it
        // are left out, as are probes to /ping.
        if (url.rfind(config->serverURL + "?", 0) != 0) continue;
        std::map<std::string, std::string> params;
        std::string query = url.substr(config->serverURL.size() + 1);
        for (const std::string& item : split(query, '&')) {
            auto eq = item.find('=');
            // Splitting comes before decoding, so "q=a%26b" gives q the value "a&b". An item
            // without '=' gets an empty value, and a repeated name keeps the last one.
            params[decode(item.substr(0, eq))] =
                eq == std::string::npos ? "" : decode(item.substr(eq + 1));
        }
        if (params["type"] == operation) found.push_back(params);
    }
    return found;
}

namespace {
void collectTexts(const plat::DisplayObject& obj, const std::string& text,
                  std::vector<plat::Text*>& found) {
    // Returning before the children are reached hides everything inside an invisible group.
    if (!obj.isVisible()) return;
    if (obj.kind() == plat::Kind::Text) {
        auto& t = const_cast<plat::Text&>(static_cast<const plat::Text&>(obj));
        if (t.text() == text) found.push_back(&t);
    }
    if (auto* group = dynamic_cast<const plat::Group*>(&obj)) {
        for (const auto& child : group->children()) collectTexts(*child, text, found);
    }
}
}  // namespace

plat::Text* ServiceTest::findText(const std::string& text) const {
    std::vector<plat::Text*> found;
    collectTexts(display->stage(), text, found);
    // Children are visited in order, so the last match is the one in front.
    return found.empty() ? nullptr : found.back();
}

// Touches the middle of the text's bounds. True means the text was found, not that anything
// answered the tap.
bool ServiceTest::tapText(const std::string& text) {
    plat::Text* t = findText(text);
    if (!t) return false;
    plat::Bounds b = t->contentBounds();
    double x = (b.xMin + b.xMax) / 2, y = (b.yMin + b.yMax) / 2;
    touch->inject(plat::TouchPhase::Began, x, y);
    advance(30);
    touch->inject(plat::TouchPhase::Ended, x, y);
    advance(30);
    return true;
}

}  // namespace vq::test
