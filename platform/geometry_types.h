// platform/geometry_types.h
#pragma once

#include <cstdint>
#include <vector>

namespace velloran {

// An image point in pixels. Also used for sizes (X = width, Y = height).
struct TPoint {
  int32_t X = 0;
  int32_t Y = 0;

  friend constexpr bool operator==(TPoint A, TPoint B) { return A.X == B.X && A.Y == B.Y; }
  friend constexpr TPoint operator+(TPoint A, TPoint B) { return {A.X + B.X, A.Y + B.Y}; }
  friend constexpr TPoint operator-(TPoint A, TPoint B) { return {A.X - B.X, A.Y - B.Y}; }
};

struct TSize {
  int32_t cx = 0;
  int32_t cy = 0;

  friend constexpr bool operator==(TSize A, TSize B) { return A.cx == B.cx && A.cy == B.cy; }
};

// An image rectangle; Right and Bottom lie just outside it. The four sides can also be read by
// index in the order Left, Top, Right, Bottom (the order of the axis alignments).
struct TRect {
  int32_t Left = 0;
  int32_t Top = 0;
  int32_t Right = 0;
  int32_t Bottom = 0;

  constexpr TRect() = default;
  constexpr TRect(int32_t ALeft, int32_t ATop, int32_t ARight, int32_t ABottom)
      : Left(ALeft), Top(ATop), Right(ARight), Bottom(ABottom) {}
  constexpr TRect(TPoint ATopLeft, TPoint ABottomRight)
      : Left(ATopLeft.X), Top(ATopLeft.Y), Right(ABottomRight.X), Bottom(ABottomRight.Y) {}

  constexpr TPoint TopLeft() const { return {Left, Top}; }
  constexpr TPoint BottomRight() const { return {Right, Bottom}; }
  constexpr int32_t Width() const { return Right - Left; }
  constexpr int32_t Height() const { return Bottom - Top; }
  constexpr bool IsEmpty() const { return Right <= Left || Bottom <= Top; }

  constexpr int32_t &Side(int AIndex) {
    return AIndex == 0 ? Left : AIndex == 1 ? Top : AIndex == 2 ? Right : Bottom;
  }
  constexpr int32_t Side(int AIndex) const {
    return AIndex == 0 ? Left : AIndex == 1 ? Top : AIndex == 2 ? Right : Bottom;
  }

  friend constexpr bool operator==(const TRect &A, const TRect &B) {
    return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
  }
};

using TPointArray = std::vector<TPoint>;

} // namespace velloran
