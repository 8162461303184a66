/*
 * Lets the user arrange the fields of a check on a picture of it, store the arrangement as a named
 * layout, and print the check with it. m_layout holds positions and styles in twips; mouse, keys
 * and menus change it there, and placeField and Shape_Move then bring the widgets, handles and
 * rulers into line. The texts in the fields come from CheckPrintBuffer through buildTexts. The
 * buffer's LayoutName also decides how the form opens: empty starts a new layout in edit mode, a
 * known name loads that layout for viewing. It is cleared on closing, so a caller must set it
 * before each opening.
 */
#include "treasury/checks/frmK_Desing.h"

#include "core/Actions.h"
#include "core/Connections.h"
#include "core/ErrorHandling.h"
#include "core/MessageService.h"
#include "core/ProgramFolder.h"
#include "reports/frmPrint.h"
#include "treasury/checks/CheckPrintState.h"
#include "treasury/checks/CheckPrinter.h"
#include "treasury/checks/engine/CheckPrintServices.h"
#include "treasury/checks/engine/CheckPrintTexts.h"
#include "treasury/checks/engine/CheckPrinting.h"
#include "treasury/checks/frmK_Pland.h"
#include "treasury/checks/frmK_Resid.h"
#include "ui/FormControls.h"
#include "ui/FormKeys.h"

#include <QActionGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include <cmath>

namespace T = CheckPrintText;

namespace {

constexpr double Tpp = frmK_Desing::TwipsPerPixel;
// An inch is 1440 twips and 2.54 cm, which gives about 567 twips to the centimetre and 283.5 to
// its half.
constexpr double HalfCm = 283.5;
constexpr double Cm = 567;
constexpr double HandleTwips = 100;
// Limits for resizing with the handles; a field loaded from a layout may be smaller.
constexpr double MinWidthTwips = 1000;
constexpr double MinHeightTwips = 250;
constexpr int DesignerSkin = 3;
// The window opens tall enough for a whole check (9.5 cm) under the toolbar
// and the ruler. Its width is the check's own: the print places the fields
// by it, so it stays as the layout has it.
constexpr double OpeningWidthTwips = 10000;
// 9.5 cm are 5386.5 twips, so 913.5 remain for what stands above the check. LoadLayout also uses
// this as the least height of the window.
constexpr double OpeningHeightTwips = 6300;

// Rounding happens only on the way to the screen. The layout keeps its fractions, so many small
// moves do not add up rounding errors.
int px(double twips)
{
    return int(std::lround(twips / Tpp));
}

QColor screenColour(quint32 value)
{
    return QColor::fromRgb(CheckColourRgb(value));
}

// The stored form has red in the lowest byte, the reverse of Qt's own order: pure red becomes 255
// and pure blue 16711680. Transparency is dropped.
quint32 storedColour(const QColor &c)
{
    return quint32(c.red()) | (quint32(c.green()) << 8) | (quint32(c.blue()) << 16);
}

} // namespace

// A ruler in centimetres: a short tick at every odd half centimetre, a
// numbered line at every centimetre, and the pointer and selection marks.
class CheckRuler : public QWidget
{
public:
    // Mouse tracking makes the red pointer line follow the mouse with no button held. The
    // background fill must be on for the palette colour to show.
    CheckRuler(bool horizontal, QWidget *parent)
        : QWidget(parent)
        , m_horizontal(horizontal)
    {
        setAutoFillBackground(true);
        QPalette p = palette();
        p.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
        setPalette(p);
        setFocusPolicy(Qt::StrongFocus);
        setMouseTracking(true);
        QFont f(QStringLiteral("MS Sans Serif"));
        f.setPointSizeF(8.25);
        setFont(f);
    }
    // Takes both ends of the selected field in twips from the zero of the ruler.
    void setSelection(double from, double to)
    {
        m_from = from;
        m_to = to;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setPen(Qt::black);
        // The length is in twips, to be compared with t, while the depth is in pixels for drawing.
        const double length = (m_horizontal ? width() : height()) * Tpp;
        const double depth = m_horizontal ? height() : width();
        for (double t = HalfCm; t < length;) {
            const double tick = t / Tpp;
            if (m_horizontal)
                p.drawLine(QPointF(tick, depth * 0.75), QPointF(tick, depth));
            else
                p.drawLine(QPointF(depth * 0.75, tick), QPointF(depth, tick));
            t += HalfCm;
            const double line = t / Tpp;
            const QString number = QString::number(int(t / Cm));
            if (m_horizontal) {
                p.drawLine(QPointF(line, 0), QPointF(line, depth));
                p.drawText(QPointF(line + 2, fontMetrics().ascent()), number);
            } else {
                p.drawLine(QPointF(0, line), QPointF(depth, line));
                p.drawText(QPointF(2, line + fontMetrics().ascent()), number);
            }
            t += HalfCm;
        }
        p.setPen(QPen(Qt::blue, 1, Qt::DashLine));
        for (double mark : {m_from, m_to}) {
            // Zero stands for no selection; an edge at or before the start of the ruler is left
            // out as well.
            if (mark <= 0)
                continue;
            const double at = mark / Tpp;
            if (m_horizontal)
                p.drawLine(QPointF(at, 0), QPointF(at, depth));
            else
                p.drawLine(QPointF(0, at), QPointF(depth, at));
        }
        if (m_pointer > 0) {
            p.setPen(QPen(Qt::red, 1));
            if (m_horizontal)
                p.drawLine(QPointF(m_pointer, 0), QPointF(m_pointer, depth));
            else
                p.drawLine(QPointF(0, m_pointer), QPointF(depth, m_pointer));
        }
    }
    void mouseMoveEvent(QMouseEvent *event) override
    {
        m_pointer = m_horizontal ? event->position().x() : event->position().y();
        update();
    }

private:
    bool m_horizontal;
    double m_from = 0, m_to = 0; // twips along the ruler
    double m_pointer = 0;        // pixels
};

// The check surface: white, with the bank's check picture.
class CheckSurface : public QWidget
{
public:
    // Reads the picture straight from the designer, so replacing m_picture needs only an update()
    // of this widget.
    explicit CheckSurface(frmK_Desing *owner)
        : QWidget(owner)
        , m_owner(owner)
    {
        setObjectName(QStringLiteral("Picture2"));
        setFocusPolicy(Qt::ClickFocus);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // White shows wherever the picture does not reach: it is drawn unscaled from the top left
        // corner.
        p.fillRect(rect(), Qt::white);
        if (!m_owner->m_picture.isNull())
            p.drawPixmap(QPointF(0, 0), m_owner->m_picture);
    }

private:
    frmK_Desing *m_owner;
};

// One field of the check, drawn as it prints.
class CheckFieldLabel : public QWidget
{
public:
    // Holds just its index and takes style and text from the designer at each paint. A changed
    // style or text needs only update(); a changed position needs placeField.
    CheckFieldLabel(frmK_Desing *owner, int index, QWidget *parent)
        : QWidget(parent)
        , m_owner(owner)
        , m_index(index)
    {
        setObjectName(ControlArrayName(QStringLiteral("lbl"), index));
        setMouseTracking(false);
    }
    QString text() const { return m_owner->m_texts[size_t(m_index)]; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        DrawCheckField(p, QRectF(rect()), m_owner->m_layout.fields[size_t(m_index)], text());
    }

private:
    frmK_Desing *m_owner;
    int m_index;
};

frmK_Desing::frmK_Desing(QWidget *parent)
    : FormBase(parent)
{
    setObjectName(QStringLiteral("frmK_Desing"));
    // The designer reads every key itself.
    AttachForm(this, KeyPreview::None);
    // A window of its own with the frame's buttons, over the chooser that opens it.
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint |
                   Qt::WindowCloseButtonHint);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);

    m_toolbar = new QWidget(this);
    m_toolbar->setObjectName(QStringLiteral("LS_Panel"));
    auto *bar = new QHBoxLayout(m_toolbar);
    bar->setContentsMargins(4, 2, 4, 2);
    const QString captions[6] = {T::Exit, T::Save, T::Edit, T::Print, T::Receipt, T::Settings};
    // The position in this list is the number LS_Button_Click switches on, and the shortcuts in
    // Key_Move use the same numbers.
    for (int i = 0; i < 6; ++i) {
        auto *b = new QPushButton(captions[i], m_toolbar);
        b->setObjectName(ControlArrayName(QStringLiteral("LS_Button"), i));
        b->setAutoDefault(false);
        bar->addWidget(b);
        connect(b, &QPushButton::clicked, this, [this, i] { LS_Button_Click(i); });
        // Without the filter an arrow key would move the focus between buttons instead of moving
        // the selected field.
        b->installEventFilter(this);
        m_buttons[size_t(i)] = b;
    }
    m_toman = new QCheckBox(T::TomanBox, m_toolbar);
    m_toman->setObjectName(ControlArrayName(QStringLiteral("CheBox"), 0));
    m_toman->installEventFilter(this);
    bar->addWidget(m_toman);
    bar->addStretch();
    // The box changes how the texts are built, so they are made anew before the fields repaint.
    connect(m_toman, &QCheckBox::clicked, this, [this] {
        buildTexts();
        for (auto *f : m_fields)
            f->update();
    });
    m_buttons[1]->setEnabled(false);

    m_corner = new QWidget(this);
    m_corner->setObjectName(QStringLiteral("Picture1"));
    m_corner->setAutoFillBackground(true);
    QPalette yellow = m_corner->palette();
    yellow.setColor(QPalette::Window, QColor(0xFF, 0xFF, 0xC0));
    m_corner->setPalette(yellow);
    m_hRuler = new CheckRuler(true, this);
    m_hRuler->setObjectName(QStringLiteral("HRuler"));
    m_hRuler->installEventFilter(this);
    m_vRuler = new CheckRuler(false, this);
    m_vRuler->setObjectName(QStringLiteral("VRuler"));
    m_surface = new CheckSurface(this);
    m_surface->installEventFilter(this);

    for (int i = 0; i < CheckFieldCount; ++i) {
        auto *f = new CheckFieldLabel(this, i, m_surface);
        f->installEventFilter(this);
        m_fields[size_t(i)] = f;
    }
    // The handles are numbered top left, bottom left, top right, bottom right. Shape_Move places
    // them and handleMouse reads the sides in this order.
    for (int i = 0; i < 4; ++i) {
        auto *h = new QWidget(m_surface);
        h->setObjectName(ControlArrayName(QStringLiteral("Shape1"), i));
        h->setAutoFillBackground(true);
        QPalette grey = h->palette();
        grey.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        h->setPalette(grey);
        h->resize(px(HandleTwips), px(HandleTwips));
        // Handles 0 and 3 lie on the diagonal falling to the right, 1 and 2 on the other one.
        h->setCursor(i == 0 || i == 3 ? Qt::SizeFDiagCursor : Qt::SizeBDiagCursor);
        h->hide();
        h->installEventFilter(this);
        m_handles[size_t(i)] = h;
    }

    m_fieldMenu = new QMenu(T::Settings, this);
    m_fieldMenu->setObjectName(QStringLiteral("MNU_PopUP"));
    m_fieldMenu->addAction(T::ChooseFont, this, &frmK_Desing::chooseFont)->setObjectName(QStringLiteral("Mnu_Font"));
    m_fieldMenu->addAction(T::TextColour, this, [this] { chooseColour(false); })
        ->setObjectName(QStringLiteral("Mnu_Color"));
    m_fieldMenu->addAction(T::BackColour, this, [this] { chooseColour(true); })
        ->setObjectName(QStringLiteral("Mnu_BackColor"));
    QMenu *align = m_fieldMenu->addMenu(T::Alignment);
    align->setObjectName(QStringLiteral("Mnu_Alig"));
    const QString alignCaptions[3] = {T::AlignLeft, T::AlignRight, T::AlignCentre};
    // The index is also the value stored in the field: 0 left, 1 right, 2 centre.
    for (int i = 0; i < 3; ++i) {
        QAction *a = align->addAction(alignCaptions[i], this, [this, i] { setFieldAlignment(i); });
        a->setObjectName(ControlArrayName(QStringLiteral("Mnu_Aligment"), i));
        a->setCheckable(true);
        m_alignActions[size_t(i)] = a;
    }
    m_printAction = m_fieldMenu->addAction(T::Printed, this, &frmK_Desing::toggleFieldPrint);
    m_printAction->setObjectName(QStringLiteral("Mnu_Visible"));
    m_printAction->setCheckable(true);
    // The menu acts on the selected field, so it stays disabled until Shape_Visible shows a
    // selection.
    m_fieldMenu->setEnabled(false);

    m_pictureMenu = new QMenu(T::PictureMenu, this);
    m_pictureMenu->setObjectName(QStringLiteral("MNU_PIC"));
    m_pictureMenu->addAction(T::SelectPicture, this, &frmK_Desing::choosePicture)
        ->setObjectName(QStringLiteral("Mnu_SelPic"));
    m_pictureMenu->addAction(T::RemovePicture, this, &frmK_Desing::removePicture)
        ->setObjectName(QStringLiteral("Mnu_DelPic"));

    m_layout = DefaultCheckLayout();
    // Sizing comes last because resizeEvent uses the toolbar, rulers and surface without testing
    // for null.
    resize(px(m_layout.width), px(m_layout.height));
}

// The opening size is set before LoadLayout, which replaces it with the layout's own when one is
// found. The receipt button depends on a bank branch in the print buffer.
void frmK_Desing::formLoad()
{
    m_picturePath.clear();
    ApplyFormSkin(this, DesignerSkin);
    m_buttons[4]->setEnabled(!CheckPrintBuffer.BankBranch.isEmpty());
    const bool fresh = CheckPrintBuffer.LayoutName.isEmpty();
    m_buttons[1]->setEnabled(fresh);
    m_buttons[2]->setEnabled(!fresh);
    setWindowTitle(T::NewLayout);
    resize(px(OpeningWidthTwips), px(OpeningHeightTwips));
    LoadLayout();
    buildTexts();
}

// Starts from the default layout so that there are fields to show whatever the outcome. Only the
// missing case switches edit mode on; after a failure or a find the user has to press Edit first.
void frmK_Desing::LoadLayout()
{
    CheckLayout layout = DefaultCheckLayout();
    QString error;
    const QString name = CheckPrintBuffer.LayoutName;
    // An empty name takes the missing branch without asking the database.
    switch (name.isEmpty() ? LayoutFind::Missing : LoadCheckLayout(FiscalConnection(), name, &layout, &error)) {
    case LayoutFind::Failed:
        HandleError(this, ErrCommand, error, QStringLiteral("LoadLayout"), name);
        applyLayout(layout);
        return;
    case LayoutFind::Missing:
        // A new layout, or a name that is no longer there.
        applyLayout(layout);
        setEditMode(true);
        m_buttons[1]->setEnabled(true);
        m_buttons[2]->setEnabled(false);
        return;
    case LayoutFind::Found:
        applyLayout(layout);
        setWindowTitle(layout.name);
        // A stored height of 5000 twips opens at 6300, while one of 7000 is kept.
        resize(px(layout.width), px(qMax(layout.height, OpeningHeightTwips)));
        // LoadPic reads this member, so the path must be set before the call.
        m_picturePath = layout.picture;
        LoadPic();
        return;
    }
}

void frmK_Desing::applyLayout(const CheckLayout &layout)
{
    m_layout = layout;
    for (int i = 0; i < CheckFieldCount; ++i)
        placeField(i);
}

// Brings one widget into line with its field in m_layout. The explicit update() is needed for
// changes of font or colour, where the geometry stays the same and Qt would not repaint.
void frmK_Desing::placeField(int index)
{
    const CheckField &f = m_layout.fields[size_t(index)];
    m_fields[size_t(index)]->setGeometry(px(f.left), px(f.top), px(f.width), px(f.height));
    m_fields[size_t(index)]->update();
}

// Fills m_texts from the print buffer, the current print marks and the toman box. It does not
// repaint, so a caller with the fields already on screen has to update them.
void frmK_Desing::buildTexts()
{
    CheckFieldSource source = FieldSourceOf(CheckPrintBuffer, CurrentPrintMarks(), m_toman->isChecked());
    BuildFieldTexts(source, m_texts, CheckPrintBuffer.AmountWords);
}

// A snapshot for saving and printing. Width and height come from the window, so dragging its
// border changes the layout; the name comes from the print buffer, and the picture is the stored
// path even when the picture itself is hidden.
CheckLayout frmK_Desing::currentLayout() const
{
    CheckLayout layout = m_layout;
    layout.name = CheckPrintBuffer.LayoutName;
    layout.width = width() * Tpp;
    layout.height = height() * Tpp;
    layout.picture = m_picturePath;
    return layout;
}

bool frmK_Desing::handlesVisible() const
{
    return m_handlesShown;
}

// Sets the flag alone; callers switch the buttons and hide the handles themselves.
void frmK_Desing::setEditMode(bool on)
{
    m_edit = on;
}

// Toolbar across the top, below it the corner square and the horizontal ruler, then the vertical
// ruler beside the surface. A window smaller than these parts gives zero sizes instead of negative
// ones.
void frmK_Desing::resizeEvent(QResizeEvent *event)
{
    FormBase::resizeEvent(event);
    const int bar = px(ToolbarTwips);
    const int t = px(RulerTwips);
    m_toolbar->setGeometry(0, 0, width(), bar);
    m_corner->setGeometry(0, bar, t, t);
    // The horizontal ruler starts where the surface does, so it reads the
    // positions on the check.
    m_hRuler->setGeometry(t, bar, qMax(0, width() - t), t);
    m_vRuler->setGeometry(0, bar + t, t, qMax(0, height() - bar - t));
    m_surface->setGeometry(t, bar + t, qMax(0, width() - t), qMax(0, height() - bar - t));
}

void frmK_Desing::LoadPic()
{
    QString path = m_picturePath;
    if (path.isEmpty()) {
        m_picture = QPixmap();
    } else {
        // A leading backslash marks a path inside the program folder: \Check\a.bmp becomes
        // Check/a.bmp and is then resolved by ProgramPath.
        if (path.startsWith(QLatin1Char('\\')))
            path = ProgramPath(path.mid(1).replace(QLatin1Char('\\'), QLatin1Char('/')));
        QPixmap picture(path);
        if (!picture.isNull())
            m_picture = picture; // an unreadable file leaves the surface as it was
    }
    m_surface->update();
}

// Stores a picture under the program folder relative to it, so the layout still finds it when the
// folder moves. With the folder C:/App, C:/App/Check/a.bmp is kept as \Check\a.bmp, the form
// LoadPic turns back; a picture elsewhere keeps its full path.
void frmK_Desing::setPicturePath(const QString &path)
{
    // The closing slash keeps a neighbour such as C:/App2 from passing as part of C:/App.
    const QString folder = QDir::cleanPath(ProgramFolder()) + QLatin1Char('/');
    QString stored = QDir::cleanPath(path);
    if (stored.startsWith(folder))
        stored = QLatin1Char('\\') + stored.mid(folder.size()).replace(QLatin1Char('/'), QLatin1Char('\\'));
    m_picturePath = stored;
    LoadPic();
}

void frmK_Desing::choosePicture()
{
    const QString file = QFileDialog::getOpenFileName(this, T::SelectPicture, ProgramPath(QStringLiteral("Check")),
                                                      QStringLiteral("Pictures (*.bmp *.jpg *.JPG *.gif *.png)"));
    // A cancelled choice keeps the picture and its path.
    if (!file.isEmpty())
        setPicturePath(file);
}

void frmK_Desing::removePicture()
{
    // The path stays: a save keeps it, and print shows the picture again.
    m_picture = QPixmap();
    m_surface->update();
}

// Sets the handles just outside the corners. A field at 1000, 500 with size 2000 by 300 gets them
// at 900, 400 and 900, 800 on the left, 3000, 400 and 3000, 800 on the right. They are raised so
// that an overlapping field does not cover them.
void frmK_Desing::Shape_Move(int index)
{
    const CheckField &f = m_layout.fields[size_t(index)];
    const QPoint places[4] = {QPoint(px(f.left - HandleTwips), px(f.top - HandleTwips)),
                              QPoint(px(f.left - HandleTwips), px(f.top + f.height)),
                              QPoint(px(f.left + f.width), px(f.top - HandleTwips)),
                              QPoint(px(f.left + f.width), px(f.top + f.height))};
    for (int i = 0; i < 4; ++i) {
        m_handles[size_t(i)]->move(places[i]);
        m_handles[size_t(i)]->raise();
    }
    showSelectionOnRulers();
}

void frmK_Desing::showSelectionOnRulers()
{
    const CheckField &f = m_layout.fields[size_t(m_selected)];
    m_hRuler->setSelection(f.left, f.left + f.width);
    m_vRuler->setSelection(f.top, f.top + f.height);
}

// Shows or hides the handles and, with them, enables or disables the field menu. The menu ticks
// are read from the selected field, so m_selected must be set before a call with true.
void frmK_Desing::Shape_Visible(bool show)
{
    m_hRuler->update();
    m_vRuler->update();
    // Showing is refused outside edit mode, while hiding works in either mode.
    if (show && !m_edit)
        return;
    m_handlesShown = show;
    for (QWidget *h : m_handles)
        h->setVisible(show);
    m_fieldMenu->setEnabled(show);
    if (show) {
        const CheckField &f = m_layout.fields[size_t(m_selected)];
        for (int i = 0; i < 3; ++i)
            m_alignActions[size_t(i)]->setChecked(i == f.align);
        m_printAction->setChecked(f.printed());
    }
}

// Works in view mode too: the rulers then mark the field, but the handles stay hidden and nothing
// can be changed. An index outside the fields is ignored.
void frmK_Desing::selectField(int index)
{
    if (index < 0 || index >= CheckFieldCount)
        return;
    m_selected = index;
    Shape_Visible(true);
    Shape_Move(index);
    m_printAction->setChecked(m_layout.fields[size_t(index)].printed());
}

// The three actions are independent checkable ones, so the ticks are set here by hand. This also
// restores the tick when the present alignment is picked again, which Qt would otherwise clear.
void frmK_Desing::setFieldAlignment(int align)
{
    for (int i = 0; i < 3; ++i)
        m_alignActions[size_t(i)]->setChecked(i == align);
    m_layout.fields[size_t(m_selected)].align = align;
    placeField(m_selected);
}

// The flag is kept as the text True or False, and the tick is set from the new state rather than
// from what the click did to the action.
void frmK_Desing::toggleFieldPrint()
{
    CheckField &f = m_layout.fields[size_t(m_selected)];
    const bool now = !f.printed();
    m_printAction->setChecked(now);
    f.print = now ? QStringLiteral("True") : QStringLiteral("False");
}

void frmK_Desing::setFieldFont(const QFont &font)
{
    CheckField &f = m_layout.fields[size_t(m_selected)];
    f.font = font.family();
    // Qt reports -1 for a font sized in pixels; the field then keeps its former size.
    f.size = font.pointSizeF() > 0 ? font.pointSizeF() : f.size;
    f.bold = font.bold();
    f.italic = font.italic();
    placeField(m_selected);
}

// Expects the stored byte order, as storedColour makes it, not a QRgb.
void frmK_Desing::setFieldForeColour(quint32 colour)
{
    m_layout.fields[size_t(m_selected)].fore = colour;
    placeField(m_selected);
}

void frmK_Desing::setFieldBackColour(quint32 colour)
{
    // White or the window colour draw no background.
    m_layout.fields[size_t(m_selected)].back = colour;
    placeField(m_selected);
}

void frmK_Desing::chooseFont()
{
    const CheckField &f = m_layout.fields[size_t(m_selected)];
    QFont start(f.font);
    start.setPointSizeF(f.size);
    start.setBold(f.bold);
    start.setItalic(f.italic);
    bool ok = false;
    const QFont font = QFontDialog::getFont(&ok, start, this, T::ChooseFont);
    if (ok)
        setFieldFont(font);
}

void frmK_Desing::chooseColour(bool background)
{
    const CheckField &f = m_layout.fields[size_t(m_selected)];
    const QColor colour = QColorDialog::getColor(screenColour(background ? f.back : f.fore), this,
                                                 background ? T::BackColour : T::TextColour);
    // A cancelled dialog returns an invalid colour, and the field keeps its own.
    if (!colour.isValid())
        return;
    if (background)
        setFieldBackColour(storedColour(colour));
    else
        setFieldForeColour(storedColour(colour));
}

// The cast holds because eventFilter passes on only press, move and release. A press selects the
// field in either mode; the menu and dragging need edit mode.
void frmK_Desing::fieldMouse(int index, QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        selectField(index);
        if (mouse->button() == Qt::RightButton && m_edit)
            m_fieldMenu->popup(mouse->globalPosition().toPoint());
        else
            m_dragOrigin = mouse->position().toPoint();
        break;
    case QEvent::MouseMove:
        if ((mouse->buttons() & Qt::LeftButton) && m_edit) {
            CheckField &f = m_layout.fields[size_t(index)];
            // The position is measured inside the field, which moves along with the pointer. Taken
            // at x 10 and moved to 14, the field shifts by 4 pixels and the pointer is at 10
            // within it again, so each event adds only the new distance and the origin stays as it
            // is.
            const QPoint delta = mouse->position().toPoint() - m_dragOrigin;
            f.left += delta.x() * Tpp;
            f.top += delta.y() * Tpp;
            placeField(index);
            Shape_Move(index);
        }
        break;
    case QEvent::MouseButtonRelease:
        m_selected = index;
        // Takes the focus to a widget with the event filter installed, so the arrow keys move the
        // field just clicked.
        m_hRuler->setFocus();
        break;
    default:
        break;
    }
}

// Resizes the selected field from one corner, with the opposite corner fixed. As in fieldMouse,
// the handle follows the pointer, so each move brings only the distance still to go.
void frmK_Desing::handleMouse(int index, QEvent *event)
{
    auto *mouse = static_cast<QMouseEvent *>(event);
    if (event->type() == QEvent::MouseButtonPress) {
        m_handleOrigin = mouse->position().toPoint();
        Shape_Move(m_selected);
        return;
    }
    if (event->type() != QEvent::MouseMove || !(mouse->buttons() & Qt::LeftButton) || !m_edit)
        return;
    // The pointer's place relative to where the handle was taken.
    const double x = (mouse->position().x() - m_handleOrigin.x()) * Tpp;
    const double y = (mouse->position().y() - m_handleOrigin.y()) * Tpp;
    CheckField &f = m_layout.fields[size_t(m_selected)];
    const bool leftSide = index == 0 || index == 1;
    const bool topSide = index == 0 || index == 2;
    // Pulling a left handle inward moves the edge and shrinks the width by the same amount. From a
    // width of 1200, x of 150 leaves 1050 and is taken; x of 250 would leave 950 and is refused,
    // leaving the width alone. The height is judged separately, so one direction can still change
    // when the other is at its limit.
    if (leftSide) {
        if (f.width - x > MinWidthTwips) {
            f.left += x;
            f.width -= x;
        }
    } else if (f.width + x > MinWidthTwips) {
        f.width += x;
    }
    if (topSide) {
        if (f.height - y > MinHeightTwips) {
            f.top += y;
            f.height -= y;
        }
    } else if (f.height + y > MinHeightTwips) {
        f.height += y;
    }
    placeField(m_selected);
    Shape_Move(m_selected);
}

// Collects the keys and mouse events of the watched child widgets in one place. Fields and handles
// are tried before the surface, and what is handled returns true so the widget does not see it.
bool frmK_Desing::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // Ctrl keys and arrows are the designer's wherever the focus is.
        const bool ctrl = (key->modifiers() & Qt::ControlModifier) != 0;
        // Qt numbers the arrows consecutively as left, up, right, down, so a range test covers the
        // four.
        const bool arrow = key->key() >= Qt::Key_Left && key->key() <= Qt::Key_Down;
        if (ctrl || arrow) {
            Key_Move(key->key(), key->modifiers());
            return true;
        }
        return FormBase::eventFilter(watched, event);
    }
    const bool mouse =
        type == QEvent::MouseButtonPress || type == QEvent::MouseMove || type == QEvent::MouseButtonRelease;
    if (!mouse)
        return FormBase::eventFilter(watched, event);
    for (int i = 0; i < CheckFieldCount; ++i)
        if (watched == m_fields[size_t(i)]) {
            fieldMouse(i, event);
            return true;
        }
    for (int i = 0; i < 4; ++i)
        if (watched == m_handles[size_t(i)]) {
            handleMouse(i, event);
            return true;
        }
    // A press on the bare surface drops the selection; in edit mode the right button also opens
    // the picture menu.
    if (watched == m_surface && type == QEvent::MouseButtonPress) {
        auto *m = static_cast<QMouseEvent *>(event);
        Shape_Visible(false);
        if (m->button() == Qt::RightButton && m_edit)
            m_pictureMenu->popup(m->globalPosition().toPoint());
        return true;
    }
    return FormBase::eventFilter(watched, event);
}

// Escape goes to the base class, which closes the form. Other keys end in Key_Move and do not
// reach the base, so Enter has no dialog meaning here.
void frmK_Desing::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        FormBase::keyPressEvent(event);
        return;
    }
    Key_Move(event->key(), event->modifiers());
}

void frmK_Desing::Key_Move(int key, Qt::KeyboardModifiers modifiers)
{
    // Other modifier bits, such as the keypad one that some systems set on arrow keys, would spoil
    // the exact comparisons below.
    const Qt::KeyboardModifiers mods = modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
    // Ctrl alone selects a command and always returns, so Ctrl with an arrow moves nothing.
    if (mods == Qt::ControlModifier) {
        switch (key) {
        case Qt::Key_E:
            LS_Button_Click(2);
            break;
        case Qt::Key_P:
            LS_Button_Click(3);
            break;
        case Qt::Key_Q:
            LS_Button_Click(0);
            break;
        case Qt::Key_R:
            if (m_buttons[4]->isEnabled())
                LS_Button_Click(4);
            break;
        case Qt::Key_S:
            LS_Button_Click(1);
            break;
        case Qt::Key_F1:
            LS_Button_Click(5);
            break;
        default:
            break;
        }
        return;
    }
    // Past this point only an arrow counts, and only with a field selected in edit mode.
    if (key < Qt::Key_Left || key > Qt::Key_Down || !m_handlesShown || !m_edit)
        return;
    // Shift moves by 100 twips, about 1.8 mm, and a plain arrow by 15, about a quarter of a
    // millimetre.
    const double step = mods == Qt::ShiftModifier ? 100 : 15;
    CheckField &f = m_layout.fields[size_t(m_selected)];
    switch (key) {
    case Qt::Key_Left:
        f.left -= step;
        break;
    case Qt::Key_Right:
        f.left += step;
        break;
    case Qt::Key_Up:
        f.top -= step;
        break;
    case Qt::Key_Down:
        f.top += step;
        break;
    default:
        break;
    }
    placeField(m_selected);
    Shape_Move(m_selected);
}

// Shared by the toolbar and the shortcuts. A shortcut arrives even when its button is disabled, so
// save and receipt test their own conditions again.
void frmK_Desing::LS_Button_Click(int index)
{
    switch (index) {
    case 0:
        UnloadForm(this);
        break;
    case 1:
        if (!m_edit)
            break;
        // Edit mode ends only when the layout was stored, so nothing typed
        // is lost to a failed or refused save.
        if (S_Data()) {
            setEditMode(false);
            Shape_Visible(false);
            m_buttons[2]->setEnabled(true);
            m_buttons[1]->setEnabled(false);
        }
        break;
    case 2:
        setEditMode(true);
        m_buttons[1]->setEnabled(true);
        m_buttons[2]->setEnabled(false);
        break;
    case 3:
        Print_Click();
        break;
    case 4:
        if (!m_buttons[4]->isEnabled())
            break;
        // The receipt form takes its kind and title from these shared variables, so they are set
        // before it is made. It deletes itself on closing and must not be touched after ShowForm.
        ResidKind = ResidCheckHandedOver;
        ResidTitle = T::ResidTitleHandedOver;
        {
            auto *receipt = new frmK_Resid(this);
            receipt->setAttribute(Qt::WA_DeleteOnClose);
            ShowForm(receipt, true);
        }
        break;
    case 5:
        // The opener may be missing, and the button then just rebuilds the texts. After the
        // settings form closes they must be rebuilt, because the print marks feed into them.
        if (const ActionOpener settings = FindOpener(QStringLiteral("frmK_Setting")))
            settings(this, true, 0);
        buildTexts();
        for (auto *f : m_fields)
            f->update();
        break;
    default:
        break;
    }
}

// Stores the present state of the designer and returns true only when it was written. The caller
// leaves edit mode on true alone.
bool frmK_Desing::S_Data()
{
    CheckLayout layout = currentLayout();
    const bool fresh = layout.name.isEmpty();
    if (fresh) {
        // Cancelling and an empty answer both end as an empty name, which stops the save without a
        // message.
        const QString name = AskText(T::AskName, T::ProposedName, T::Save).value_or(QString());
        if (name.isEmpty())
            return false;
        layout.name = name;
    }
    QString error;
    // The third argument allows overwriting. A layout opened by name may replace itself at once; a
    // new one first gets NameTaken for a used name and is sent again with true only after the user
    // agrees.
    LayoutSave saved = SaveCheckLayout(FiscalConnection(), &layout, !fresh, &error);
    if (saved == LayoutSave::NameTaken) {
        if (ShowMessage(T::NameTaken, MessageType::Question, T::Save) != AnswerYes)
            return false;
        saved = SaveCheckLayout(FiscalConnection(), &layout, true, &error);
    }
    if (saved != LayoutSave::Saved) {
        HandleError(this, ErrCommand, error, QStringLiteral("S_Data"), QString());
        return false;
    }
    // The save worked on a copy, so the id is brought back into m_layout for the next save.
    m_layout.id = layout.id;
    // With the name in the buffer, the next save no longer counts as new and does not ask for one.
    CheckPrintBuffer.LayoutName = layout.name;
    setWindowTitle(layout.name);
    return true;
}

// Prints what is on screen, unsaved changes included. Either the feed form or the print dialog can
// stop it before a job starts.
void frmK_Desing::Print_Click()
{
    LoadPic();
    // The feed form answers through CheckFeedConfirmed and CheckFeedHorizontal, which are read
    // only after it has closed.
    frmK_Pland feed(this);
    ShowForm(&feed, true);
    if (!CheckFeedConfirmed)
        return;
    QString title;
    if (!ShowPrintDialog(this, title))
        return;
    Shape_Visible(false);
    const CheckLayout layout = currentLayout();
    const CheckFeed how = CheckFeedHorizontal ? CheckFeed::Horizontal : CheckFeed::Vertical;
    // The lambda refers to local variables, so PrintCheckJob has to run it before returning.
    PrintCheckJob(this, title, T::PrintFailed, [&](QPagedPaintDevice &device, int copies, QString *error) {
        return PrintCheckFields(device, layout, m_texts, how, copies, error);
    });
}

// A name left in the buffer would make the next opening load this layout instead of starting a new
// one. done() clears it as well, since a dialog can end without a close event; clearing twice
// changes nothing.
void frmK_Desing::closeEvent(QCloseEvent *event)
{
    CheckPrintBuffer.LayoutName.clear();
    setEditMode(false);
    FormBase::closeEvent(event);
}

void frmK_Desing::done(int result)
{
    // Every way out (exit, Esc, the close box) forgets the layout's name;
    // changes not saved are dropped.
    CheckPrintBuffer.LayoutName.clear();
    setEditMode(false);
    FormBase::done(result);
}
