#pragma once

#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

struct CRibbonTheme;

// Base of everything a ribbon shows in its panels, on its tab row and in its application menu.
// An element carries a command id, a label, a key tip, a tooltip title and a description. It
// reports through signals when it issued its command and when the pointer or the keyboard
// focus is on it; its container lays it out (see ELayout) and its owner keeps its enabled and
// checked states up to date.
class CRibbonElement : public QWidget
{
    Q_OBJECT

public:
    // How the container shows the element.
    enum class ELayout
    {
        Small,      // one row: 16 px icon with the text right of it
        Large,      // the panel's full height: 32 px icon with the text below it
        MenuItem,   // a row of the application menu: 32 px icon with the text right of it
        MenuBottom, // the bottom row of the application menu: a framed small button
    };

    explicit CRibbonElement(int nID = 0, const QString& strText = {}, QWidget* pParent = nullptr);

    int GetID() const { return m_nID; }
    QString GetText() const { return m_strText; }
    void SetText(const QString& strText);

    // Letter(s) shown on the element's key-tip badge; typing them activates the element.
    void SetKeys(const QString& strKeyTip) { m_strKeys = strKeyTip; }
    QString GetKeys() const { return m_strKeys; }

    // Tooltip title; the label when none was set.
    void SetToolTipText(const QString& strTitle) { m_strToolTip = strTitle; }
    QString GetToolTipText() const;
    // Text for the owner's status bar and the body of the tooltip.
    void SetDescription(const QString& strText) { m_strDescription = strText; }
    QString GetDescription() const { return m_strDescription; }
    // The tooltip as rich text: the title in bold, the description below it.
    QString GetToolTipHtml() const;

    // A disabled element is greyed and takes no input, from the mouse or from key tips.
    void SetEnabledState(bool bEnabled) { setEnabled(bEnabled); }
    void SetChecked(bool bChecked);
    bool IsChecked() const { return m_bChecked; }

    // What a click or the element's key tip does; nothing while the element is disabled.
    // The base issues the command.
    virtual void Activate();

    // The image list the element's image indexes refer to (given by its category or menu).
    void SetImages(const QList<QIcon>& arrImages);
    QIcon GetImage(int nIndex) const;

    ELayout GetLayout() const { return m_eLayout; }
    void SetLayout(ELayout eLayout);
    // Whether the element has a large form (a button with a large image).
    virtual bool CanBeLarge() const { return false; }
    // The size the element wants in the given layout; a large element gets the panel's height.
    virtual QSize SizeFor(ELayout eLayout) const;
    QSize sizeHint() const override { return SizeFor(m_eLayout); }

    // Elements with a label in front of a field (lists, text boxes) line their fields up when
    // they share a panel column: the natural width of the label part, the width of the field,
    // and the label width to use (at least the natural one).
    virtual bool HasField() const { return false; }
    virtual int GetLabelWidth() const { return 0; }
    virtual int GetFieldWidth() const { return 0; }
    virtual void SetLabelWidth(int nWidth) { (void)nWidth; }

    bool IsHot() const { return m_bHot; }

    // The elements of a guarded list that still exist, in order. Containers keep guarded
    // lists, so that an element the owner deletes simply drops out.
    static QList<CRibbonElement*> Live(const QList<QPointer<CRibbonElement>>& arrElements);

Q_SIGNALS:
    // The element issued its command.
    void Command(int nID);
    // The pointer or the focus came onto the element (its id) or left it (-1).
    void Highlighted(int nID);
    // A menu or list of the element is about to open.
    void AboutToShowMenu();

protected:
    bool event(QEvent* pEvent) override;
    void changeEvent(QEvent* pEvent) override;
    void focusInEvent(QFocusEvent* pEvent) override;
    void focusOutEvent(QFocusEvent* pEvent) override;
    void keyPressEvent(QKeyEvent* pEvent) override;

    // The look of the bar the element sits in (the default look when it sits in none).
    const CRibbonTheme& Theme() const;
    // The label colour: the tab row's text colour there, the element text colour elsewhere,
    // faded while the element is disabled.
    QColor LabelColour() const;
    // Called when the layout or the label changed; the default asks the container to lay out anew.
    virtual void OnSizeChanged();

    void SetHot(bool bHot);

    // Click handling shared by the elements that act on a click: a left press marks the
    // element pressed, and a left release over it activates it. Each returns false for
    // an event it leaves to the caller.
    bool BeginPress(QMouseEvent* pEvent);
    bool EndPress(QMouseEvent* pEvent);
    bool IsPressed() const { return m_bPressed; }

private:
    int m_nID = 0;
    QString m_strText;
    QString m_strKeys;
    QString m_strToolTip;
    QString m_strDescription;
    QList<QIcon> m_arrImages;
    ELayout m_eLayout = ELayout::Small;
    bool m_bChecked = false;
    bool m_bHot = false;
    bool m_bPressed = false; // left button held down on the element
};
