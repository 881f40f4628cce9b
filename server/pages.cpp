/*
 * Builds the HTML pages and small embeds from the loaded content and a fixed table of sections.
 * pageFor is the entry: it matches the path by prefix, turns the number in a news or video address
 * into a list index, and passes the item to the matching builder. Full pages go through html(),
 * which adds the shared head, header and footer, while embeds use a bare frame. An empty result
 * means the path names no page, and the caller decides how to answer that. Bodies may still hold
 * "{base}" for a later step to fill in.
 */
#include "server/pages.h"

#include <charconv>
#include <map>

#include "server/text-codec.h"

namespace vexa {

using nlohmann::json;

namespace {

// The frame, player and pixel classes size the three iframes that article() writes, so a class
// renamed here must be renamed there.
const char* kStyle = R"(<style>
body{margin:0;font-family:Lato,Helvetica,Arial,sans-serif;background:#f4f1ea;color:#23302f}
header{background:linear-gradient(120deg,#0b5f63,#12898c);color:#fff;padding:18px 20px}
header b{color:#f6b042}main{padding:16px 20px;line-height:1.5}
h1{font-size:1.4em;margin:.2em 0}a{color:#0f7c7f}
.frame{border:0;width:100%;height:140px;background:#fff;margin-top:14px}
.player{border:0;width:100%;height:56px;margin-top:10px}.pixel{border:0;width:1px;height:1px}
footer{padding:12px 20px;font-size:.8em;color:#667}
</style>)";

// Escapes the title but inserts the body as it is: callers must escape item or address text before
// passing it in.
HttpAnswer html(const std::string& title, const std::string& body, int status = 200) {
    return {status, "text/html; charset=utf-8",
            "<!doctype html><html lang=\"pt-BR\"><head><meta charset=\"utf-8\">"
            "<meta name=\"viewport\" content=\"width=device-width,initial-scale=1\"><title>" +
                escapeHtml(title) + "</title>" + kStyle + "</head><body>" +
                "<header><b>Velimar Quostra</b> &middot; Vexa</header>" + body +
                "<footer>&copy; Vexa. Todos os direitos reservados.</footer></body></html>"};
}

// Addresses count from 1 and lists from 0: with five items "3" gives 2, while "0", "6", "-1",
// "3/x" and empty text give nothing. The end test makes the whole text count, and a number too
// large for size_t is refused through ec.
std::optional<size_t> itemIndex(const std::string& rest, size_t count) {
    size_t n = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    if (ec != std::errc() || end != rest.data() + rest.size() || n < 1 || n > count)
        return std::nullopt;
    return n - 1;
}

std::string paragraphs(const std::string& text) {
    std::string out = "<p>";
    for (size_t i = 0; i < text.size(); ++i) {
        // At the last character compare sees one character, so it cannot match or read past the
        // end. The extra step skips the second newline: "a\n\nb" becomes two paragraphs, and a
        // single newline stays in the text.
        if (text.compare(i, 2, "\n\n") == 0) {
            out += "</p><p>";
            ++i;
        } else {
            out += escapeHtml(std::string(1, text[i]));
        }
    }
    return out + "</p>";
}

HttpAnswer article(const json& item, const std::string& embedPort, size_t index) {
    auto embed = [&](const char* host) {
        return std::string("http://") + host + ".localhost:" + embedPort;
    };
    std::string title = item.value("title", "");
    // Back to the number used in the address, so /news/3 has index 2 and embeds post-3, track-3
    // and pixel-3.
    std::string post = std::to_string(index + 1);
    std::string body =
        "<main><h1>" + escapeHtml(title) + "</h1>" + paragraphs(item.value("content", "")) +
        // A link out of the article: the app opens it in the system browser.
        "<p><a href=\"{base}/site/agenda\">Veja a agenda completa no site oficial</a></p>"
        "<iframe class=\"frame\" src=\"" +
        embed("social") + "/embed/social/post-" + post +
        "\"></iframe>"
        "<iframe class=\"player\" src=\"" +
        embed("files") + "/embed/player/track-" + post +
        "\"></iframe>"
        "<iframe class=\"pixel\" src=\"" +
        embed("ads") + "/embed/ads/pixel-" + post + "\"></iframe></main>";
    return html(title, body);
}

// A short generated animation stands in for the video: bars that pulse to a beat.
HttpAnswer videoPage(const json& item) {
    std::string title = item.value("title", "");
    std::string sub = item.value("subTitle", "");
    // Title and subtitle come from the item; the script is the same for all videos. It loops every
    // 12 seconds: s is the position in the loop, and the line at the bottom grows to 592 pixels,
    // so at s = 3 it is 148 wide. Bars are 60 to 180 high, and the last starts at 20 + 15 * 38 =
    // 590, which keeps it inside the 640 canvas.
    std::string body = "<main><h1>" + escapeHtml(title) + "</h1><p>" + escapeHtml(sub) +
                       "</p><canvas id=\"v\" width=\"640\" height=\"360\" "
                       "style=\"width:100%;background:#0b3d40\"></canvas>" +
                       R"(<script>
const c=document.getElementById('v').getContext('2d');let t0=performance.now();
function f(t){const s=(t-t0)/1000%12;c.fillStyle='#0b3d40';c.fillRect(0,0,640,360);
for(let i=0;i<16;i++){const h=60+120*Math.abs(Math.sin(s*2+i*.6));
c.fillStyle=i%3?'#12898c':'#f6b042';c.fillRect(20+i*38,330-h,26,h);}
c.fillStyle='#fff';c.font='bold 28px sans-serif';c.fillText('Velimar Quostra',24,48);
c.fillRect(24,350,592*s/12,4);requestAnimationFrame(f);}requestAnimationFrame(f);
</script></main>)";
    return html(title, body);
}

// Both texts go into the page body unescaped, while the title is also escaped for the head.
// Entries without markup characters read the same in both places.
struct Section {
    const char* title;
    const char* text;
};

// The table is built on the first call, once even if several threads arrive together, and is only
// read after that.
const std::map<std::string, Section>& sections() {
    static const std::map<std::string, Section> table = {
        {"site", {"Site oficial", "Notícias, agenda, discografia e tudo sobre Velimar Quostra."}},
        {"vexa", {"Vexa", "A gravadora dos artistas que você ama."}},
        {"shop", {"Vexa Shopping", "CDs, DVDs, vinis e produtos oficiais."}},
        {"booklet", {"Encarte digital", "O encarte completo do álbum, com letras e fotos."}},
        {"social", {"Redes sociais", "Siga Velimar Quostra nas redes."}},
        {"store", {"Loja de música", "Compre o álbum, o single ou a faixa."}},
        {"radio", {"Rádio online", "Ouça Velimar Quostra no seu serviço de música."}},
        {"apps", {"Aplicativo", "Baixe o aplicativo oficial do artista."}},
    };
    return table;
}

}  // namespace

// The path must not be empty, since the section lookup cuts it from position 1. The news, video
// and embed prefixes are tested before the table and do not fall through to it, so a bad item
// number ends with no page.
std::optional<HttpAnswer> pageFor(const Content& content, const std::string& path,
                                  const std::string& embedPort) {
    if (path == "/ping") return HttpAnswer{200, "text/plain; charset=utf-8", "ok\n"};
    if (path.starts_with("/news/")) {
        // 6 is the length of "/news/", as 8 is that of "/videos/" below; change the prefix and the
        // number together.
        auto i = itemIndex(path.substr(6), content.news.size());
        if (!i) return std::nullopt;
        return article(content.news[*i], embedPort, *i);
    }
    if (path.starts_with("/videos/")) {
        auto i = itemIndex(path.substr(8), content.videos.size());
        if (!i) return std::nullopt;
        return videoPage(content.videos[*i]);
    }
    if (path.starts_with("/embed/")) {
        // Tested before the frames, so an address under /embed/ads/ that ends in .gif gets the
        // image and not the empty frame.
        if (path.ends_with(".gif")) {
            // The smallest transparent GIF: what an advertising tracker answers.
            static const unsigned char gif[] = {
                0x47, 0x49, 0x46, 0x38, 0x39, 0x61, 1, 0, 1, 0,    0x80, 0, 0,    0, 0,
                0,    0xff, 0xff, 0xff, 0x21, 0xf9, 4, 1, 0, 0,    0,    0, 0x2c, 0, 0,
                0,    0,    1,    0,    1,    0,    0, 2, 2, 0x44, 1,    0, 0x3b};
            // Built from a pointer range because the data contains zero bytes, at which a plain C
            // string would end.
            return HttpAnswer{200, "image/gif", std::string(gif, gif + sizeof gif)};
        }
        auto frame = [](const std::string& body) {
            return HttpAnswer{200, "text/html; charset=utf-8",
                              "<!doctype html><meta charset=\"utf-8\"><body style=\"margin:0;"
                              "font-family:sans-serif\">" +
                                  body + "</body>"};
        };
        // The tracker's frame is empty; the player's is a streaming service's bar.
        if (path.starts_with("/embed/ads/")) return frame("");
        if (path.starts_with("/embed/player/"))
            return frame(
                "<div style=\"background:#191414;color:#fff;padding:10px 14px;"
                "border-radius:8px\">&#9654;&nbsp; Velimar Quostra &middot; Mar&eacute; Alta"
                "</div>");
        // The fallback for embeds: a path that is neither ads nor player gets this post, whatever
        // its name.
        return frame(
            "<div style=\"background:#fff;padding:10px\"><b>@VelimarQuostra1</b> Obrigado a "
            "todos pelo carinho!</div>");
    }
    // The search starts at 1 to pass the leading slash. For "/shop/cd/5" it finds position 5, so
    // first is "shop" and rest is "cd/5"; for "/shop" there is no second slash and rest stays
    // empty.
    size_t slash = path.find('/', 1);
    std::string first = path.substr(1, slash == std::string::npos ? std::string::npos : slash - 1);
    auto it = sections().find(first);
    if (it == sections().end()) return std::nullopt;
    std::string rest = slash == std::string::npos ? "" : path.substr(slash + 1);
    // The rest comes from the address, so it is escaped before it is shown; it does not affect
    // which section is chosen.
    std::string body =
        std::string("<main><h1>") + it->second.title + "</h1><p>" + it->second.text + "</p>" +
        (rest.empty() ? "" : "<p><small>" + escapeHtml(rest) + "</small></p>") + "</main>";
    return html(it->second.title, body);
}

}  // namespace vexa
