#pragma once

// The invoice windows' own texts, byte for byte (Arabic Yeh and Kaf).
namespace FaktorTexts {

// Line grid headers.
inline constexpr char ColRow[] = "رديف";
inline constexpr char ColCode[] = "كد كالا";
inline constexpr char ColName[] = "نام كالا";
inline constexpr char ColUnit[] = "واحد";
inline constexpr char ColQuantity[] = "تعداد";
inline constexpr char ColPrice[] = "مبلغ جزء";
inline constexpr char ColDiscount[] = "تخفيف";
inline constexpr char ColAmount[] = "مبلغ كل";

} // namespace FaktorTexts
