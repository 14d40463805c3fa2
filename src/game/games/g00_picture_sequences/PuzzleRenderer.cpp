/*
 * Draws puzzle questions and answers by painting distance functions onto a ShapeCanvas.
 * RenderQuestion picks a row or a grid layout, and each cell gets a panel first and its figure on
 * top, while the missing cell gets a dashed box with a question mark. RenderAnswer draws a lone
 * figure through the same DrawFigure. Two values keep question and answers alike: the largest copy
 * count of the whole puzzle, and the figure box, which callers take from QuestionFigureBox and
 * scale to the answer's resolution.
 */
#include "game/games/g00_picture_sequences/PuzzleRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <string>

#include "game/games/g00_picture_sequences/PuzzlePalette.h"
#include "content/shapes/ShapeCanvas.h"
#include "content/shapes/ShapeGeometry.h"
#include "engine/core/Log.h"

namespace game {

using namespace content;
namespace {

struct Offset {
    float x, y;
};

// Where the copies of a figure sit, in units of the lattice pitch, for counts 1..9.
const std::array<std::vector<Offset>, 10> kCopyLayouts{{
    {},
    {{0, 0}},
    {{-0.55f, 0}, {0.55f, 0}},
    {{0, -0.48f}, {-0.56f, 0.48f}, {0.56f, 0.48f}},
    {{-0.5f, -0.5f}, {0.5f, -0.5f}, {-0.5f, 0.5f}, {0.5f, 0.5f}},
    {{-1, -1}, {1, -1}, {0, 0}, {-1, 1}, {1, 1}},
    {{-1, -0.55f}, {0, -0.55f}, {1, -0.55f}, {-1, 0.55f}, {0, 0.55f}, {1, 0.55f}},
    {{-0.5f, -1}, {0.5f, -1}, {-1, 0}, {0, 0}, {1, 0}, {-0.5f, 1}, {0.5f, 1}},
    {{-1, -1}, {0, -1}, {1, -1}, {-0.5f, 0}, {0.5f, 0}, {-1, 1}, {0, 1}, {1, 1}},
    {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}},
}};

// Anchors of the position family on a frame of half-side 1, clockwise from the top-left.
constexpr std::array<Offset, kPositionCount> kAnchors{
    {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}}};

// Added to kMarkerRadius this gives 0.49, so a size 100 marker of that radius on the frame just
// stays within half the box. Raising either one pushes markers out.
constexpr float kFrameHalf = 0.36f;     // of the figure box
constexpr float kMarkerRadius = 0.13f;  // of the figure box, at size 100
constexpr float kSingleRadius = 0.40f;  // of the figure box, at size 100
// Copies sit on a lattice whose pitch suits the largest count of the puzzle, so that copies
// keep one size across all its cells and answers.
constexpr float kWideLatticePitch = 1.0f / 3.1f;   // up to nine copies
// Layouts of up to four copies reach at most 0.56 + 0.42 = 0.98 pitch sideways, inside the half
// box of 1.125. Five copies reach 1.42, which fits only the wide lattice with its half box of
// 1.55.
constexpr float kNarrowLatticePitch = 1.0f / 2.25f; // up to four copies
constexpr float kCopyRadius = 0.42f;    // of the pitch

void DrawShape(ShapeCanvas& canvas, ShapeKind shape, float cx, float cy, float radius, int rotationDegrees, int colour,
               FillStyle fill) {
    // Also keeps the division by radius below away from zero.
    if (radius <= 0.5f) return;
    const float a = static_cast<float>(rotationDegrees) * std::numbers::pi_v<float> / 180.0f;
    const float c = std::cos(a), s = std::sin(a), inv = 1.0f / radius;
    auto distance = [&](float x, float y) {
        float dx = x - cx, dy = y - cy;
        // Turns the pixel back by the figure's rotation and divides by the radius, so that
        // ShapeDistance works on an upright shape of unit size. Multiplying by the radius returns
        // the distance to pixels, the unit of the brush widths.
        return ShapeDistance(shape, (c * dx + s * dy) * inv, (-s * dx + c * dy) * inv) * radius;
    };
    Brush brush;
    brush.fill = PuzzlePalette::FigureColour(colour);
    brush.edge = PuzzlePalette::EdgeColour(colour);
    brush.edgeWidth = std::max(1.0f, radius * 0.07f);
    if (fill == FillStyle::Hollow) {
        // The minimum keeps small hollow figures readable: radius 40 gives a ring of 10.4 pixels,
        // radius 10 gives 3 instead of 2.6.
        brush.ringWidth = std::max(3.0f, radius * 0.26f);
        brush.edgeWidth = std::max(0.8f, radius * 0.05f);
    }
    // Bounds of the painted square, 46 pixels each way for radius 40. A shape reaching further
    // than this would be cut off.
    const float reach = radius * 1.1f + 2.0f;
    canvas.Paint(cx - reach, cy - reach, cx + reach, cy + reach, distance, brush);
}

void DrawFrame(ShapeCanvas& canvas, float cx, float cy, float box) {
    const float half = kFrameHalf * box, line = std::max(1.5f, box * 0.022f);
    Brush frame;
    frame.fill = PuzzlePalette::kMuted;
    frame.ringWidth = line;
    frame.opacity = 0.7f;
    auto outline = [&](float x, float y) {
        return RoundedBoxDistance(x - cx, y - cy, half + line * 0.5f, half + line * 0.5f, box * 0.05f);
    };
    canvas.Paint(cx - half - line, cy - half - line, cx + half + line, cy + half + line, outline, frame);

    Brush dot;
    dot.fill = PuzzlePalette::kMuted;
    dot.opacity = 0.45f;
    const float r = std::max(1.5f, box * 0.028f);
    for (const Offset& anchor : kAnchors) {
        float ax = cx + anchor.x * half, ay = cy + anchor.y * half;
        canvas.Paint(ax - r - 1, ay - r - 1, ax + r + 1, ay + r + 1,
                     [&](float x, float y) { return std::hypot(x - ax, y - ay) - r; }, dot);
    }
}

// One figure centred in a square box of side `box`. maxCount is the largest count in the
// puzzle: once a puzzle counts copies, even a single copy is drawn at the size of one in a group.
void DrawFigure(ShapeCanvas& canvas, const Figure& f, float cx, float cy, float box, int maxCount) {
    const float scale = static_cast<float>(f.size) / 100.0f;
    // A valid position selects the frame with one marker, and count is then ignored. Other values,
    // such as a negative one, fall through to the copies.
    if (f.position >= 0 && f.position < kPositionCount) {
        DrawFrame(canvas, cx, cy, box);
        const Offset& anchor = kAnchors[f.position];
        DrawShape(canvas, f.shape, cx + anchor.x * kFrameHalf * box, cy + anchor.y * kFrameHalf * box,
                  kMarkerRadius * box * scale, f.rotation, f.colour, f.fill);
        return;
    }
    const int count = std::clamp(f.count, 1, 9);
    const float pitch = (maxCount > 4 ? kWideLatticePitch : kNarrowLatticePitch) * box;
    // In a box of 100, a puzzle without copies draws radius 40, one with up to four copies 18.7
    // and one with more 13.5, each before the size scale.
    const float radius = (maxCount > 1 ? kCopyRadius * pitch : kSingleRadius * box) * scale;
    for (const Offset& o : kCopyLayouts[count])
        DrawShape(canvas, f.shape, cx + o.x * pitch, cy + o.y * pitch, radius, f.rotation, f.colour, f.fill);
}

// Answers count too, so a wrong answer with more copies than any cell still sets the lattice for
// the whole puzzle. The result is at least 1.
int MaxCount(const Puzzle& p) {
    int most = 1;
    for (const Figure& f : p.cells) most = std::max(most, f.count);
    for (const Figure& f : p.answers) most = std::max(most, f.count);
    return most;
}

void DrawCellPanel(ShapeCanvas& canvas, float cx, float cy, float side) {
    Brush face;
    face.fill = PuzzlePalette::kCellFace;
    const float half = side * 0.5f;
    canvas.Paint(cx - half, cy - half, cx + half, cy + half,
                 [&](float x, float y) { return RoundedBoxDistance(x - cx, y - cy, half, half, side * 0.14f); }, face);
}

// Paints face, border and mark in that order, since each lies over the one before.
void DrawQuestionCell(ShapeCanvas& canvas, float cx, float cy, float side) {
    const float half = side * 0.5f, corner = side * 0.14f;
    Brush face;
    face.fill = PuzzlePalette::kQuestionFace;
    auto box = [&](float x, float y) { return RoundedBoxDistance(x - cx, y - cy, half, half, corner); };
    canvas.Paint(cx - half, cy - half, cx + half, cy + half, box, face);

    // Dashed border: an even number of dashes per side so that a dash runs round each corner.
    const float line = std::max(2.0f, side * 0.024f);
    const float straight = half - corner;
    // The straight part is 0.36 of the side, and 0.36 / 0.16 = 2.25 rounds to 2, giving 4 dashes
    // with a period of 0.18 of the side. Being even, the count puts a dash centre on both ends of
    // the straight part, where it joins the solid corner.
    const int dashes = std::max(2, 2 * static_cast<int>(std::lround(straight / (side * 0.16f))));
    const float period = 2.0f * straight / static_cast<float>(dashes);
    auto dashed = [&](float x, float y) {
        float lx = x - cx, ly = y - cy;
        // Zero or less from the cell's edge to one line width inside it, so the border never
        // sticks out of the painted square.
        float band = std::abs(box(x, y) + line * 0.5f) - line * 0.5f;
        float along;
        // Measures along the side the point belongs to. Corner points, and those in the middle of
        // the cell, have no such side and keep the undashed band.
        if (std::abs(lx) <= straight && std::abs(ly) > straight) along = lx;
        else if (std::abs(ly) <= straight && std::abs(lx) > straight) along = ly;
        else return band;
        // Offset from the nearest dash centre. The max below intersects band and dash, leaving
        // 0.56 of each period drawn and 0.44 open.
        float u = along - period * std::round(along / period);
        return std::max(band, std::abs(u) - period * 0.28f);
    };
    Brush border;
    border.fill = PuzzlePalette::kPrimary;
    canvas.Paint(cx - half, cy - half, cx + half, cy + half, dashed, border);

    Brush mark;
    mark.fill = PuzzlePalette::kInk;
    const float height = side * 0.52f;
    canvas.Paint(cx - height * 0.5f, cy - height * 0.6f, cx + height * 0.5f, cy + height * 0.6f,
                 [&](float x, float y) { return QuestionMarkDistance((x - cx) / height, (y - cy) / height) * height; },
                 mark);
}

// The share of a cell's side that its figure may use.
constexpr float kFigureBox = 0.84f;
constexpr float kMatrixFigureBox = 0.9f;  // matrix cells are small; their figures use more of them

constexpr float kSequenceGap = 0.11f;  // gap between cells, as a share of a cell's side
constexpr float kMatrixGap = 0.07f;

// The side of one cell of the question, in pixels of a w x h picture.
float CellSide(const Puzzle& p, float w, float h) {
    // Both branches solve for the side at which n cells and n - 1 gaps fill the space within the
    // margins. Four cells plus the missing one in 600 x 200 have a margin of 10, so the width
    // allows 580 / 5.44, about 106.6, which is below the 180 the height allows.
    float side;
    if (p.family == PuzzleFamily::Matrix) {
        const float margin = std::min(w, h) * 0.03f;
        side = std::min(h - 2 * margin, w - 2 * margin) / (kMatrixSide + (kMatrixSide - 1) * kMatrixGap);
    } else {
        const int slots = static_cast<int>(p.cells.size()) + 1;
        const float margin = std::min(w, h) * 0.05f;
        side = std::min(h - 2 * margin, (w - 2 * margin) / (slots + (slots - 1) * kSequenceGap));
    }
    // Keeps the side positive when the picture is tiny or the margins leave no room.
    return std::max(side, 1.0f);
}

void DrawSequence(ShapeCanvas& canvas, const Puzzle& p, int maxCount) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const int slots = static_cast<int>(p.cells.size()) + 1;
    const float side = CellSide(p, w, h);
    const float gap = side * kSequenceGap;
    const float total = slots * side + (slots - 1) * gap;
    // Centres the row, which matters when the height limited the side and width is left over.
    const float left = (w - total) * 0.5f, cy = h * 0.5f;
    for (int i = 0; i < slots; ++i) {
        float cx = left + side * 0.5f + i * (side + gap);
        // The last slot has no entry in cells, so this test also keeps the index below in range.
        if (i + 1 == slots) {
            DrawQuestionCell(canvas, cx, cy, side);
        } else {
            DrawCellPanel(canvas, cx, cy, side);
            DrawFigure(canvas, p.cells[i], cx, cy, side * kFigureBox, maxCount);
        }
    }
}

void DrawMatrix(ShapeCanvas& canvas, const Puzzle& p, int maxCount) {
    const float w = static_cast<float>(canvas.Width()), h = static_cast<float>(canvas.Height());
    const float side = CellSide(p, w, h);
    const float gap = side * kMatrixGap;
    const float total = kMatrixSide * side + (kMatrixSide - 1) * gap;
    const float left = (w - total) * 0.5f, top = (h - total) * 0.5f;
    for (int row = 0; row < kMatrixSide; ++row) {
        for (int column = 0; column < kMatrixSide; ++column) {
            float cx = left + side * 0.5f + column * (side + gap);
            float cy = top + side * 0.5f + row * (side + gap);
            const size_t index = static_cast<size_t>(row * kMatrixSide + column);
            // Cells are stored row by row. Each grid place past the end of the list becomes a
            // question cell, so a list one short of the full grid leaves just the bottom right one
            // open.
            if (index >= p.cells.size()) {
                DrawQuestionCell(canvas, cx, cy, side);
            } else {
                DrawCellPanel(canvas, cx, cy, side);
                DrawFigure(canvas, p.cells[index], cx, cy, side * kMatrixFigureBox, maxCount);
            }
        }
    }
}

}  // namespace

PixelBuffer RenderQuestion(const Puzzle& puzzle, int width, int height) {
    ShapeCanvas canvas(width, height);
    if (canvas.Width() > 0 && canvas.Height() > 0) {
        if (puzzle.family == PuzzleFamily::Matrix) DrawMatrix(canvas, puzzle, MaxCount(puzzle));
        else DrawSequence(canvas, puzzle, MaxCount(puzzle));
    }
    return canvas.ToPixelBuffer();
}

// Uses the same CellSide and shares as the drawing code, so it matches RenderQuestion only when
// given the same width and height.
float QuestionFigureBox(const Puzzle& puzzle, int width, int height) {
    const float side = CellSide(puzzle, static_cast<float>(width), static_cast<float>(height));
    return side * (puzzle.family == PuzzleFamily::Matrix ? kMatrixFigureBox : kFigureBox);
}

PixelBuffer RenderAnswer(const Puzzle& puzzle, int answerIndex, int size, float figureBox) {
    ShapeCanvas canvas(size, size);
    // A bad index is logged, counted from 1 as in the picture paths, and yields the canvas with
    // nothing painted on it.
    if (answerIndex < 0 || answerIndex >= kAnswerCount) {
        engine::Log::Warning("Puzzles: " + puzzle.name + " has no answer " + std::to_string(answerIndex + 1));
        return canvas.ToPixelBuffer();
    }
    const float half = static_cast<float>(canvas.Width()) * 0.5f;
    // The upper limit leaves a border round the figure: on a 192 pixel canvas the box is at most
    // 172.8.
    const float box = std::clamp(figureBox, 1.0f, static_cast<float>(canvas.Width()) * 0.9f);
    // Passing the count of the whole puzzle, not of this answer, draws a single copy at the size
    // it has in the question.
    DrawFigure(canvas, puzzle.answers[answerIndex], half, half, box, MaxCount(puzzle));
    return canvas.ToPixelBuffer();
}

}  // namespace game
