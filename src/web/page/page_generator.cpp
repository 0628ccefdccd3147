// Writes the browser page of the window from the window table, at build time:
//   tevaro_page_generator RELEASE_DIR FACES_JSON BASE_CSS HEAD_HTML DESCRIPTION FOLDER
// RELEASE_DIR gets index.html, tevaro.css and manifest.webmanifest, and
// comparison.html, the same window with no program (it loads the site's files
// from ../site/); FACES_JSON the font faces, each with the text it must draw,
// for the font subsetter (web/subset_fonts.py). The pages name the files of
// the release in its folder, FOLDER/, a placeholder that the site's last step
// (build_site.mjs) replaces with the folder's name.

#include <cstdio>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>

#include "program_facts.h"
#include "web/page/page_markup.h"

namespace {

bool writeFile(const std::string& path, const std::string& text)
{
    std::ofstream out(path, std::ios::binary);
    out << text;
    out.close();
    if (!out) std::fprintf(stderr, "tevaro_page_generator: cannot write %s\n", path.c_str());
    return static_cast<bool>(out);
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
        std::fprintf(stderr, "usage: %s RELEASE_DIR FACES_JSON BASE_CSS HEAD_HTML DESCRIPTION FOLDER\n", argv[0]);
        return 2;
    }
    const std::string release = argv[1], faces = argv[2], folder = std::string(argv[6]) + "/";
    const std::optional<std::string> baseCss = readFile(argv[3]), head = readFile(argv[4]);
    if (!baseCss || !head) return 1;

    using namespace tevaro;
    // The page is written with the German conventions; the program rewrites
    // the numbers when the browser's language has others.
    const NumberFormat fmt = NumberFormat::german();
    const web::PageOptions app{*head, folder, true, argv[5], kVersionText};
    const web::PageOptions bare{*head, "../site/" + folder, false, argv[5], kVersionText};

    bool ok = writeFile(release + "/index.html", web::pageHtml(app, fmt)) &&
              writeFile(release + "/tevaro.css", web::windowCss(*baseCss)) &&
              writeFile(release + "/manifest.webmanifest", web::manifestJson(app)) &&
              writeFile(release + "/comparison.html", web::pageHtml(bare, fmt));
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [file, used] : web::charactersByFace())
        list.push_back(
            {{"file", file}, {"family", used.face.family}, {"source", used.face.source}, {"text", used.text}});
    ok = ok && writeFile(faces, list.dump(2) + "\n");
    return ok ? 0 : 1;
}
