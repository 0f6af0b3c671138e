// The window classes of our own controls, by name: the controls register and make them, the
// keyboard and screen-reader layer tells them apart by them.
#pragma once

namespace win {

inline constexpr const wchar_t* kFormClass = L"TForm";
inline constexpr const wchar_t* kPanelClass = L"TPanel";
inline constexpr const wchar_t* kPictureClass = L"TImage";
inline constexpr const wchar_t* kGaugeClass = L"TGauge";

}  // namespace win
