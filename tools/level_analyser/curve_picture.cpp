#include "tools/level_analyser/curve_picture.h"

#include <algorithm>
#include <functional>
#include <string>

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/render/cairo_canvas.h"
#include "engine/resources/resources.h"

namespace {

// The labels are set in the game's own face, read from its content: Cairo's toy font API goes
// through the machine's font configuration, which picks a different face on each machine and
// keeps memory it never frees. The face is made once for the program and handed to Cairo, which
// frees it with the last font that uses it.
cairo_font_face_t* LabelFace() {
  static cairo_font_face_t* const face = []() -> cairo_font_face_t* {
    static FT_Library library = nullptr;
    const std::string file = engine::Resources::FindFile("Fonts/Display-Regular", {".ttf"});
    FT_Face ft = nullptr;
    if (file.empty() || FT_Init_FreeType(&library) != 0 || FT_New_Face(library, file.c_str(), 0, &ft) != 0)
      return nullptr;
    cairo_font_face_t* made = cairo_ft_font_face_create_for_ft_face(ft, 0);
    static const cairo_user_data_key_t kOwnsFace{};
    cairo_font_face_set_user_data(made, &kOwnsFace, ft, [](void* face) { FT_Done_Face(static_cast<FT_Face>(face)); });
    return made;
  }();
  return face;
}

constexpr double kLeft = 70, kRight = 70, kTop = 50, kBottom = 60;

// `lastLevel` is a divisor and must be at least 1, which Write ensures.
struct Frame {
  int lastLevel;
  double plotW() const { return CurvePicture::kWidth - kLeft - kRight; }
  double plotH() const { return CurvePicture::kHeight - kTop - kBottom; }
  // Each level owns an equal column and is placed at its middle. With 100 levels the plot is 1260
  // wide, so level 1 lies at 70 + 0.5 / 100 * 1260 = 76.3, and 10.5, the border between levels 10
  // and 11, at 196.
  double X(double level) const { return kLeft + (level - 0.5) / lastLevel * plotW(); }
  // share from 0 to 1, bottom to top
  double Y(double share) const { return kTop + (1 - share) * plotH(); }
};

// Draws in the current source colour, so callers set that first; `y` is the baseline of the text,
// not its top.
void Text(cairo_t* cr, double x, double y, const std::string& text, double size = 13) {
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  cairo_show_text(cr, text.c_str());
}

// `maxPlaces` labels the right-hand scale of free places; 0 draws none.
void Axes(cairo_t* cr, const Frame& f, double maxPlaces) {
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  cairo_set_line_width(cr, 1);
  for (int pct = 0; pct <= 100; pct += 20) {
    cairo_set_source_rgb(cr, 0.85, 0.85, 0.85);
    cairo_move_to(cr, kLeft, f.Y(pct / 100.0));
    cairo_line_to(cr, kLeft + f.plotW(), f.Y(pct / 100.0));
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(cr, 20, f.Y(pct / 100.0) + 4, std::to_string(pct) + " %");
    if (maxPlaces > 0)
      Text(cr, kLeft + f.plotW() + 10, f.Y(pct / 100.0) + 4,
           std::to_string(static_cast<int>(maxPlaces * pct / 100 + 0.5)));
  }
  // Bands of ten after the tutorial.
  for (int edge = 10; edge < f.lastLevel; edge += 10) {
    cairo_set_source_rgb(cr, 0.7, 0.7, 0.75);
    cairo_move_to(cr, f.X(edge + 0.5), kTop);
    cairo_line_to(cr, f.X(edge + 0.5), kTop + f.plotH());
    cairo_stroke(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(cr, f.X(edge + 1) - 4, kTop + f.plotH() + 18, std::to_string(edge + 1));
  }
  Text(cr, f.X(1) - 4, kTop + f.plotH() + 18, "1");
  Text(cr, kLeft + f.plotW() / 2 - 20, CurvePicture::kHeight - 15, "level");
}

void Bars(cairo_t* cr, const Frame& f, const std::vector<LevelFigures>& rows) {
  cairo_set_source_rgba(cr, 0.45, 0.45, 0.45, 0.45);
  for (const LevelFigures& r : rows) {
    const double share = r.careful.DeadEndShare();
    // A bar is 0.8 of a column wide, which leaves a gap between neighbours. Pixel y grows
    // downwards, so the bar starts at its top edge and its height is the base minus that edge.
    cairo_rectangle(cr, f.X(r.level - 0.4), f.Y(share), f.X(r.level + 0.4) - f.X(r.level - 0.4), f.Y(0) - f.Y(share));
  }
  cairo_fill(cr);
}

void Line(cairo_t* cr, const Frame& f, const std::vector<LevelFigures>& rows, double r, double g, double b,
          const std::function<double(const LevelFigures&)>& share) {
  cairo_set_source_rgb(cr, r, g, b);
  cairo_set_line_width(cr, 2);
  for (size_t i = 0; i < rows.size(); ++i) {
    const double x = f.X(rows[i].level), y = f.Y(share(rows[i]));
    // A gap in the levels breaks the line.
    if (i == 0 || rows[i].level != rows[i - 1].level + 1)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_stroke(cr);
}

struct Colour {
  double r, g, b;
};

// One colour a player, the table's two as in the table's picture.
Colour PlayerColour(Playout::Player p) {
  switch (p) {
    case Playout::Player::Random: return {0.85, 0.25, 0.2};
    case Playout::Player::Careful: return {0.15, 0.35, 0.8};
    case Playout::Player::Habit: return {0.9, 0.6, 0.1};
    case Playout::Player::Lookahead: return {0.2, 0.6, 0.3};
    case Playout::Player::Solver: return {0.55, 0.3, 0.7};
  }
  return {0, 0, 0};
}

void Legend(cairo_t* cr) {
  struct Entry {
    double r, g, b;
    const char* text;
  };
  const Entry entries[] = {{0.85, 0.25, 0.2, "random player wins"},
                           {0.15, 0.35, 0.8, "careful player wins"},
                           {0.45, 0.45, 0.45, "careful player dead ends"},
                           {0.2, 0.6, 0.3, "free places at the start (right scale)"}};
  double x = kLeft;
  for (const Entry& e : entries) {
    cairo_set_source_rgb(cr, e.r, e.g, e.b);
    cairo_rectangle(cr, x, 18, 24, 10);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(cr, x + 30, 28, e.text);
    x += 300;
  }
}

}  // namespace

bool CurvePicture::WritePlayers(const std::vector<PlayerReport::Row>& input, const std::filesystem::path& file) {
  std::vector<PlayerReport::Row> rows = input;
  std::sort(rows.begin(), rows.end(),
            [](const PlayerReport::Row& a, const PlayerReport::Row& b) { return a.level < b.level; });
  int lastLevel = 1;
  std::vector<Playout::Player> players;
  for (const PlayerReport::Row& r : rows) {
    lastLevel = std::max(lastLevel, r.level);
    if (std::find(players.begin(), players.end(), r.player) == players.end()) players.push_back(r.player);
  }
  std::sort(players.begin(), players.end());
  const Frame frame{lastLevel};
  engine::CairoCanvas canvas(kWidth, kHeight);
  cairo_t* cr = canvas.Context();
  if (cairo_font_face_t* face = LabelFace()) cairo_set_font_face(cr, face);
  Axes(cr, frame, 0);
  if (lastLevel > 30) {
    const Colour band = PlayerColour(Playout::Player::Lookahead);
    cairo_set_source_rgba(cr, band.r, band.g, band.b, 0.12);
    cairo_rectangle(cr, frame.X(30.5), frame.Y(0.9), frame.X(lastLevel + 0.5) - frame.X(30.5),
                    frame.Y(0.4) - frame.Y(0.9));
    cairo_fill(cr);
  }
  double x = kLeft;
  for (Playout::Player p : players) {
    std::vector<LevelFigures> curve;
    for (const PlayerReport::Row& r : rows)
      if (r.player == p) {
        LevelFigures f;
        f.level = r.level;
        f.careful = r.figures;
        curve.push_back(f);
      }
    const Colour c = PlayerColour(p);
    Line(cr, frame, curve, c.r, c.g, c.b, [](const LevelFigures& f) { return f.careful.WinRate(); });
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
    cairo_rectangle(cr, x, 18, 24, 10);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
    Text(cr, x + 30, 28, std::string(Playout::Name(p)) + " player wins");
    x += 220;
  }
  cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
  Text(cr, x, 28, "shaded: the lookahead player's band");
  cairo_surface_flush(cairo_get_target(cr));
  return cairo_surface_write_to_png(cairo_get_target(cr), file.c_str()) == CAIRO_STATUS_SUCCESS;
}

bool CurvePicture::Write(const std::vector<LevelFigures>& input, const std::filesystem::path& file) {
  std::vector<LevelFigures> rows = input;
  std::sort(rows.begin(), rows.end(), [](const LevelFigures& a, const LevelFigures& b) { return a.level < b.level; });
  int lastLevel = 1;
  double maxPlaces = 1;
  for (const LevelFigures& r : rows)
    lastLevel = std::max(lastLevel, r.level), maxPlaces = std::max(maxPlaces, static_cast<double>(r.freePlaces));
  maxPlaces = std::max(10.0, maxPlaces);
  const Frame frame{lastLevel};
  engine::CairoCanvas canvas(kWidth, kHeight);
  cairo_t* cr = canvas.Context();
  // Without the game's content there are no labels, only the curves.
  if (cairo_font_face_t* face = LabelFace()) cairo_set_font_face(cr, face);
  Axes(cr, frame, maxPlaces);
  Bars(cr, frame, rows);
  Line(cr, frame, rows, 0.2, 0.6, 0.3, [&](const LevelFigures& r) { return r.freePlaces / maxPlaces; });
  Line(cr, frame, rows, 0.85, 0.25, 0.2, [](const LevelFigures& r) { return r.random.WinRate(); });
  Line(cr, frame, rows, 0.15, 0.35, 0.8, [](const LevelFigures& r) { return r.careful.WinRate(); });
  Legend(cr);
  cairo_surface_flush(cairo_get_target(cr));
  return cairo_surface_write_to_png(cairo_get_target(cr), file.c_str()) == CAIRO_STATUS_SUCCESS;
}
