/*
 * Holds the Persian captions, labels, column headings and messages of the services windows as
 * shared constants. Being inline, each constant is one object for the whole program, however many
 * files include the header. The strings are spelled with the Arabic kaf and yeh, so an edit typed
 * with the Persian forms looks alike but compares unequal. Some texts are only the start or the
 * end of a sentence and carry the space where the rest is joined.
 */
#pragma once

#include <QString>

// The services windows' own texts.
namespace ServicesTexts {
// Service kinds
inline const QString KindsCaption = QStringLiteral("تعريف خدمات");

// Services settings
inline const QString SettingsCaption = QStringLiteral("تنظيمات ارائه خدمات");
inline const QString DiscountFrame = QStringLiteral("اتصال به حسابداري/تخفيفات خدمات");
// The colon comes first in the string: laid out left to right, it lands at the left edge of the
// Persian text, where a right-to-left reader ends. The labels below that start with a colon work
// the same way.
inline const QString TopTitrLabel = QStringLiteral(":عنوان بالاي فاكتور");
inline const QString TitrLabel = QStringLiteral(":تيتر فاكتور");
inline const QString Matn1Label = QStringLiteral(":متن زير فاكتور 1");
inline const QString Matn2Label = QStringLiteral(":متن زير فاكتور 2");
inline const QString EmzaLabel = QStringLiteral("امضاء ");

// Service invoice
inline const QString InvoiceCaption = QStringLiteral(" فاكتور خدمات ");
// The trailing space of both prefixes keeps them apart from the caption joined after them.
inline const QString EditPrefix = QStringLiteral("اصلاح ");
inline const QString NewPrefix = QStringLiteral("ثبت ");
inline const QString NumberLabel = QStringLiteral(":كد فاكتور");
inline const QString DateLabel = QStringLiteral(":تاريخ");
inline const QString SerialLabel = QStringLiteral(":سريال فاكتور");
inline const QString PartyLabel = QStringLiteral(":كد حساب");
inline const QString AgentLabel = QStringLiteral(":بازارياب");
inline const QString FeeLabel = QStringLiteral(":مبلغ حق فروش");
inline const QString TotalLabel = QStringLiteral(":جمع كل");
inline const QString DiscountLabel = QStringLiteral(":تخفيف");
inline const QString PayableLabel = QStringLiteral(":قابل پرداخت");
inline const QString DescriptionLabel = QStringLiteral(":توضيحات");
inline const QString NewLine = QStringLiteral("خدمات جديد");
inline const QString EditLine = QStringLiteral("اصلاح خدمات");
inline const QString DeleteLine = QStringLiteral("حذف خدمات");
inline const QString New = QStringLiteral("جديد");
inline const QString Save = QStringLiteral("ذخيره");
inline const QString Cancel = QStringLiteral("انصراف");
inline const QString Exit = QStringLiteral("خروج");
inline const QString ColRow = QStringLiteral("رديف");
inline const QString ColCode = QStringLiteral("كد");
inline const QString ColKind = QStringLiteral("نام خدمات");
inline const QString ColText = QStringLiteral("شرح خدمات");
inline const QString ColPrice = QStringLiteral("قيمت");
inline const QString ColQuantity = QStringLiteral("مقدار");
inline const QString ColAmount = QStringLiteral("قيمت كل");
// Worded as a yes/no question, unlike the account messages below, which only state what is
// undefined.
inline const QString DuplicateNumber = QStringLiteral("كد فاكتور تكراري است آيا كد جديد وارد مي نمائيد؟");
inline const QString DuplicateTitle = QStringLiteral("كد تكراري");
inline const QString LeaveUnsaved = QStringLiteral("بدون ذخيره خارج مي شويد");
// Only the tail of a sentence; the leading space separates it from the words put in front.
inline const QString DeleteLineEnd = QStringLiteral(" هستيد");
inline const QString NoPartyAccount = QStringLiteral("براي اين حساب، حساب حسابداري تعريف نشده است");
inline const QString NoDiscountAccount = QStringLiteral("حساب تخفيفات خدمات در تنظيمات تعريف نشده است");
inline const QString NoAgentAccounts = QStringLiteral("حساب هاي بازارياب كامل تعريف نشده است");
inline const QString PermanentVoucher =
    QStringLiteral("سند مربوط به اين عمليات دائمي شده است و قابل حذف و اصلاح نمي باشد");
// Ends in a space so that the voucher number can follow directly.
inline const QString VoucherNumberTitle = QStringLiteral("سند شماره ");
inline const QString InvoiceGone = QStringLiteral("اين فاكتور در بانك اطلاعاتي موجود نمي باشد");

// Service line dialog
inline const QString LineCaption = QStringLiteral("خدمات جديد");
inline const QString LineTextLabel = QStringLiteral(":شرح خدمات");
inline const QString QuantityLabel = QStringLiteral(":تعداد");
inline const QString UnitPriceLabel = QStringLiteral(":مبلغ جزء");
inline const QString LineTotalLabel = QStringLiteral(":جمع");
// Names no figure, so it stays true if ServiceMaxQuantity, now 32767, changes.
inline const QString QuantityTooLarge = QStringLiteral("مقدار ورودي شما بيشتر از حد مجاز است");
} // namespace ServicesTexts
