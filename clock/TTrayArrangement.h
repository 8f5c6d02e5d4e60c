#pragma once

// How the time fills a tray's slot: which of the small cells show, and at
// which whole-number scale the window draws them. The last arrangement
// stacks hours above minutes in the tiny digits, for slots too small for
// the small ones.
enum class TTrayLayout {
  HoursMinutesSeconds,
  HoursMinutes,
  HoursAboveMinutes,
  TinyHoursAboveMinutes
};

struct TTrayArrangement {
  TTrayLayout Layout = TTrayLayout::HoursAboveMinutes;
  int Scale = 1;

  bool operator==(const TTrayArrangement&) const = default;

  // The arrangement for a slot of Width x Height screen pixels.
  static TTrayArrangement ForSlot(int Width, int Height);
  // The room the cells take in an arrangement, in unscaled pixels, without
  // the panel's bevel.
  static int ContentWidth(TTrayLayout Layout);
  static int ContentHeight(TTrayLayout Layout);
};
