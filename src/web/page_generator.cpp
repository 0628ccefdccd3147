// Writes the browser page of the window from the window table, at build time:
//   tevaro_page_generator SITE_DIR COMPARISON_DIR FACES_JSON BASE_CSS HEAD_HTML DESCRIPTION
// SITE_DIR gets index.html, tevaro.css and manifest.webmanifest;
// COMPARISON_DIR an index.html with the same window and no program (it loads
// the site's files from ../site/); FACES_JSON the font faces with the
// characters each must draw, for the font subsetter (web/subset_fonts.py).

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>

#include "program_facts.h"
#include "web/escaping.h"
#include "web/page_markup.h"

namespace {

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "tevaro_page_generator: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
}

std::string utf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// The whole of a file, or nothing (reported) when it cannot be read.
std::optional<std::string> readFile(const char* path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        std::fprintf(stderr, "tevaro_page_generator: cannot read %s\n", path);
        return std::nullopt;
    }
    return std::string{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 7) {
        std::fprintf(stderr, "usage: %s SITE_DIR COMPARISON_DIR FACES_JSON BASE_CSS HEAD_HTML DESCRIPTION\n", argv[0]);
        return 2;
    }
    const std::string site = argv[1], comparison = argv[2], faces = argv[3];
    const std::optional<std::string> baseCss = readFile(argv[4]), head = readFile(argv[5]);
    if (!baseCss || !head) return 1;

    using namespace tevaro;
    // The page is written with the German conventions; the program rewrites
    // the numbers when the browser's language has others.
    const NumberFormat fmt = NumberFormat::german();
    const web::PageOptions app{*head, "", true, argv[6], kVersionText};
    const web::PageOptions bare{*head, "../site/", false, argv[6], kVersionText};

    bool ok = writeFile(site + "/index.html", web::pageHtml(app, fmt)) &&
              writeFile(site + "/tevaro.css", web::windowCss(*baseCss)) &&
              writeFile(site + "/manifest.webmanifest", web::manifestJson(app)) &&
              writeFile(comparison + "/index.html", web::pageHtml(bare, fmt));
    std::string json = "[\n";
    for (const auto& [file, used] : web::charactersByFace()) {
        std::string characters;
        for (char32_t c : used.characters) characters += utf8(c);
        if (json.size() > 2) json += ",\n";
        json += "  {\"file\": " + web::jsonString(file) + ", \"family\": " + web::jsonString(used.face.family) +
                ", \"source\": " + web::jsonString(used.face.source) +
                ", \"characters\": " + web::jsonString(characters) + "}";
    }
    json += "\n]\n";
    ok = ok && writeFile(faces, json);
    return ok ? 0 : 1;
}
