#pragma once

#include "treasury/checks/engine/CheckFieldTexts.h"
#include "treasury/checks/engine/CheckLayouts.h"
#include "ui/FormBase.h"

#include <QPixmap>
#include <array>
#include <functional>

class CheckFieldLabel;
class CheckRuler;
class CheckSurface;
class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QWidget;

// The check layout designer and print preview: the check surface with the
// bank's picture and the eight fields of CheckPrintBuffer.LayoutName (a new
// layout when it is empty), rulers in centimetres, handles to resize the
// selected field, the arrow keys to move it, menus for its font, colours,
// alignment and print flag and for the picture; save under a name, print,
// receipt and treasury settings.
class frmK_Desing : public FormBase
{
    Q_OBJECT
public:
    explicit frmK_Desing(QWidget *parent = nullptr);

    // Screen pixels are this many twips.
    static constexpr double TwipsPerPixel = 15;

    // The toolbar: 0 exit, 1 save, 2 edit, 3 print, 4 receipt, 5 settings.
    void LS_Button_Click(int index);
    void Print_Click();
    // True when the layout was stored.
    bool S_Data();
    void LoadPic();
    void Shape_Move(int index);
    void Shape_Visible(bool show);
    void Key_Move(int key, Qt::KeyboardModifiers modifiers);

    // The selected field's menu actions.
    void selectField(int index);
    void setFieldAlignment(int align);
    void toggleFieldPrint();
    void setFieldFont(const QFont &font);
    void setFieldForeColour(quint32 colour);
    void setFieldBackColour(quint32 colour);
    void setPicturePath(const QString &path);
    void removePicture();

    // What the window shows: the layout with the fields where they stand,
    // the texts built for the buffer's check.
    CheckLayout currentLayout() const;
    const CheckFieldTextArray &texts() const { return m_texts; }
    bool editMode() const { return m_edit; }
    int selectedField() const { return m_selected; }
    bool handlesVisible() const;
    QString picturePath() const { return m_picturePath; }

protected:
    void formLoad() override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void done(int result) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void LoadLayout();
    void buildTexts();
    void applyLayout(const CheckLayout &layout);
    void placeField(int index);
    void setEditMode(bool on);
    void fieldMouse(int index, QEvent *event);
    void handleMouse(int index, QEvent *event);
    void choosePicture();
    void chooseFont();
    void chooseColour(bool background);
    void showSelectionOnRulers();

    CheckLayout m_layout;
    CheckFieldTextArray m_texts;
    QString m_picturePath;
    QPixmap m_picture;
    bool m_edit = false;
    int m_selected = 0;
    QPoint m_dragOrigin;
    QPoint m_handleOrigin;
    bool m_handlesShown = false;

    QWidget *m_toolbar = nullptr;
    std::array<QPushButton *, 6> m_buttons{};
    QCheckBox *m_toman = nullptr;
    QWidget *m_corner = nullptr;
    CheckRuler *m_hRuler = nullptr;
    CheckRuler *m_vRuler = nullptr;
    CheckSurface *m_surface = nullptr;
    std::array<CheckFieldLabel *, CheckFieldCount> m_fields{};
    std::array<QWidget *, 4> m_handles{};
    QMenu *m_fieldMenu = nullptr;
    QMenu *m_pictureMenu = nullptr;
    std::array<QAction *, 3> m_alignActions{};
    QAction *m_printAction = nullptr;

    friend class CheckSurface;
    friend class CheckFieldLabel;
};
