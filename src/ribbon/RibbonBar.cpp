// SPDX-License-Identifier: GPL-3.0-or-later
#include "ribbon/RibbonBar.h"

#include "ribbon/RibbonApplicationButton.h"
#include "ribbon/RibbonApplicationMenu.h"
#include "ribbon/RibbonCategory.h"
#include "ribbon/RibbonElement.h"
#include "ribbon/RibbonKeyTip.h"
#include "ribbon/RibbonPainter.h"
#include "ribbon/RibbonPanel.h"
#include "ribbon/RibbonRecentFilesList.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <QStyleOptionFocusRect>

#include <algorithm>

namespace
{
// Draws the tab row, places the active category below it and turns mouse, arrow-key and Alt
// key-tip input into category changes and element activation. RecalcLayout rebuilds m_arrTabRects
// in step with m_arrCategories, so hit testing, painting and badge placement can use one index for
// both lists. In key-tip mode the application-wide event filter hands each key press in the bar's
// own windows to HandleKeyTipKey, which compares the typed text with m_arrKeyTips and runs the
// stored action. That action either ends the mode or calls ShowKeyTipLevel, which replaces the
// whole badge list with that of the next level.
constexpr int kAppButtonLeft = 2; // left of the application button
constexpr int kTabsGap = 6;       // between the application button and the first tab
constexpr int kTabPadding = 12;   // each side of a tab's name
constexpr int kTabTop = 3;        // above the tabs
constexpr int kTabElementGap = 2; // between two elements on the right of the tab row
constexpr int kTabRightPad = 4;   // right of the last tab-row element
} // namespace

CRibbonBar::CRibbonBar(QWidget* pParent) : QWidget(pParent), m_theme(CRibbonTheme::Default())
{
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    setMouseTracking(true);
    // Qt does not erase the background of an opaque widget, so paintEvent has to fill the whole
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent, true);
    // The tab row is one stop of the Tab order, where Left and Right choose the category.
    setFocusPolicy(Qt::TabFocus);
    // Layout, size hints and theming use this pointer without a null check, so the button has to
    // exist before any of them runs.
    m_pAppButton = new CRibbonApplicationButton(this);
    // A menu closed by a click or a choice still finds the level at Menu, and the mode ends with
    // it. Code that closes the menu but wants to stay in the mode has to change the level first,
    // as Escape does in HandleKeyTipKey.
    connect(m_pAppButton, &CRibbonApplicationButton::MenuClosed, this,
            [this]()
            {
                if (m_eKeyTipLevel == EKeyTipLevel::Menu)
                    HideKeyTips();
            });
    // Alt and the key tips are watched for the whole window (and the application menu), since
    // the keyboard focus is usually somewhere else than on the ribbon.
    qApp->installEventFilter(this);
}

CRibbonBar::~CRibbonBar()
{
    // qApp is null once the application object is gone, which happens when the bar outlives it.
    if (qApp)
        qApp->removeEventFilter(this);
}

// Painting, layout and the size hints all take the row height from here, so they agree. With a
// font 16 pixels high the row is 28, and the tabs fill y 3 to 27.
int CRibbonBar::TabRowHeight() const
{
    return fontMetrics().height() + 12;
}

CRibbonCategory* CRibbonBar::AddCategory(const QString& strName, const QString& strKeyTip)
{
    auto* pCategory = new CRibbonCategory(strName, strKeyTip, this);
    pCategory->SetTheme(m_theme);
    // Qt shows the children of a widget along with it unless they were hidden explicitly. Without
    // this call, inactive categories would appear with the bar, as RecalcLayout only touches the
    // active one.
    pCategory->hide();
    m_arrCategories.append(pCategory);
    // The first category goes through SetActiveCategory, which also does the layout; later ones
    // only need a tab of their own.
    if (!m_pActive)
        SetActiveCategory(pCategory);
    else
        RecalcLayout();
    return pCategory;
}

// Null and categories of another bar are ignored. Choosing the category that is already active is
// allowed and just repeats the layout.
void CRibbonBar::SetActiveCategory(CRibbonCategory* pCategory)
{
    if (!pCategory || !m_arrCategories.contains(pCategory))
        return;
    // The old category must be hidden here, because RecalcLayout skips every category but the
    // active one.
    if (m_pActive && m_pActive != pCategory)
        m_pActive->hide();
    m_pActive = pCategory;
    QString strName = pCategory->GetName();
    strName.remove(QLatin1Char('&'));
    setAccessibleName(tr("%1 tab").arg(strName));
    RecalcLayout();
}

// Null and an element already on the tab row are ignored, so adding twice changes nothing.
void CRibbonBar::AddToTabs(CRibbonElement* pElement)
{
    if (!pElement || m_arrTabElements.contains(pElement))
        return;
    pElement->setParent(this);
    pElement->SetLayout(CRibbonElement::ELayout::Small);
    pElement->SetTheme(m_theme);
    m_arrTabElements.append(pElement);
    // setParent hides a widget even if it was visible before, so it has to be shown again.
    pElement->show();
    RecalcLayout();
}

QList<CRibbonElement*> CRibbonBar::GetTabElements() const
{
    return CRibbonElement::Live(m_arrTabElements);
}

QList<CRibbonElement*> CRibbonBar::GetAllElements() const
{
    QList<CRibbonElement*> arrElements;
    for (const CRibbonCategory* pCategory : m_arrCategories)
        arrElements += pCategory->GetElements();
    arrElements += GetTabElements();
    arrElements += m_pAppButton->GetElements();
    return arrElements;
}

QList<CRibbonElement*> CRibbonBar::FindByAction(const QAction* pAction) const
{
    QList<CRibbonElement*> arrFound;
    // Without this test a null action would match every element that has no action.
    if (!pAction)
        return arrFound;
    for (CRibbonElement* pElement : GetAllElements())
        if (pElement->GetAction() == pAction)
            arrFound.append(pElement);
    return arrFound;
}

// The theme is stored first because AddCategory, AddToTabs and AddKeyTip give the stored copy to
// whatever is created or added later.
void CRibbonBar::SetTheme(const CRibbonTheme& theme)
{
    m_theme = theme;
    m_pAppButton->SetTheme(theme);
    for (CRibbonCategory* pCategory : std::as_const(m_arrCategories))
        pCategory->SetTheme(theme);
    for (CRibbonElement* pElement : GetTabElements())
        pElement->SetTheme(theme);
    // The badges are held by QPointer, so one that was deleted elsewhere reads as null and is
    // skipped.
    for (const SKeyTip& tip : std::as_const(m_arrKeyTips))
        if (tip.pBadge)
            tip.pBadge->SetTheme(theme);
    update();
}

void CRibbonBar::SetCollapsed(bool bCollapsed)
{
    if (bCollapsed == m_bCollapsed)
        return;
    m_bCollapsed = bCollapsed;
    // Badges of the Category level sit on elements that are about to appear or vanish, so the mode
    // ends. At the Top level it goes on, which lets a tab's key expand the ribbon and then show
    // the next badges.
    if (m_eKeyTipLevel == EKeyTipLevel::Category)
        HideKeyTips();
    RecalcLayout();
    // The size hint has changed by the category height, and with a fixed vertical size policy the
    // parent layout has to be told.
    updateGeometry();
}

// Places tabs from the left, tab-row elements from the right and the active category across the
// full width below. It has to run after any change of categories, tab elements, font, width or
// collapsed state, since TabAt, paintEvent and the key tips rely on the rectangles stored here.
void CRibbonBar::RecalcLayout()
{
    const QFontMetrics fm = fontMetrics();
    const int nTabRow = TabRowHeight();

    const QSize sizeApp = m_pAppButton->sizeHint();
    m_pAppButton->setGeometry(kAppButtonLeft, nTabRow - sizeApp.height(), sizeApp.width(), sizeApp.height());

    m_arrTabRects.clear();
    // QRect::right() is the last pixel inside, hence the extra 1. A button at x 2 that is 40 wide
    // has right() 41, so the first tab starts at 41 + 1 + 6 = 48.
    int x = m_pAppButton->geometry().right() + 1 + kTabsGap;
    for (const CRibbonCategory* pCategory : std::as_const(m_arrCategories))
    {
        QString strName = pCategory->GetName();
        strName.remove(QLatin1Char('&'));
        // A name 40 pixels wide gives a tab of 40 + 2 * 12 = 64, and the next tab starts 65
        // further on, leaving one pixel between them.
        const int nWidth = fm.horizontalAdvance(strName) + 2 * kTabPadding;
        m_arrTabRects.append(QRect(x, kTabTop, nWidth, nTabRow - kTabTop));
        x += nWidth + 1;
    }

    int xRight = width() - kTabRightPad;
    const QList<CRibbonElement*> arrTabElements = GetTabElements();
    // Walking backwards puts the last added element outermost, so the row still reads in the order
    // of adding. In a bar 600 wide with elements of 50 and then 30, the second lands at x 566 and
    // the first at 514.
    for (auto it = arrTabElements.crbegin(); it != arrTabElements.crend(); ++it)
    {
        const QSize size = (*it)->SizeFor(CRibbonElement::ELayout::Small);
        xRight -= size.width();
        (*it)->setGeometry(xRight, kTabTop + (nTabRow - kTabTop - size.height()) / 2, size.width(),
                           size.height());
        xRight -= kTabElementGap;
    }

    for (CRibbonCategory* pCategory : std::as_const(m_arrCategories))
    {
        if (pCategory != m_pActive)
            continue;
        pCategory->setGeometry(0, nTabRow, width(), CRibbonCategory::CategoryHeight(fm));
        // A collapsed bar keeps its active category and merely hides it, so expanding brings the
        // same one back.
        pCategory->setVisible(!m_bCollapsed);
        pCategory->RecalcLayout();
    }
    UpdateTabOrder();
    update();
}

// Collects the candidates in display order, drops those that cannot take part and links each
// remaining one to its predecessor. Elements of inactive categories are linked too; Qt passes over
// hidden widgets when Tab is pressed, so they do no harm.
void CRibbonBar::UpdateTabOrder()
{
    // An element made of a text box is reached in its box.
    const auto focusWidget = [](CRibbonElement* pElement) -> QWidget*
    {
        // TabFocus is one bit of the policy, so StrongFocus and WheelFocus pass this test as well,
        // while ClickFocus does not.
        if (pElement->focusPolicy() & Qt::TabFocus)
            return pElement;
        if (auto* pBox = pElement->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly))
            return pBox;
        return nullptr;
    };
    QList<QWidget*> arrChain{this, m_pAppButton};
    for (const CRibbonCategory* pCategory : std::as_const(m_arrCategories))
        for (CRibbonPanel* pPanel : pCategory->GetPanels())
        {
            arrChain.append(pPanel);
            for (CRibbonElement* pElement : pPanel->GetElements())
                arrChain.append(focusWidget(pElement));
        }
    for (CRibbonElement* pElement : GetTabElements())
        arrChain.append(focusWidget(pElement));
    // Only widgets that take the focus have a place in the order; elements in a folded panel's
    // open popup are in another window for now.
    arrChain.removeIf(
        [this](const QWidget* pWidget)
        { return !pWidget || pWidget->focusPolicy() == Qt::NoFocus || pWidget->window() != window(); });
    // setTabOrder puts its second widget right after its first, so the pairs have to be linked
    // from front to back. A chain of fewer than two widgets leaves the order alone.
    for (qsizetype i = 1; i < arrChain.size(); ++i)
        QWidget::setTabOrder(arrChain[i - 1], arrChain[i]);
}

// The tab widths come from the last RecalcLayout, so that has to run before this is asked after a
// change of names or font. The hint never falls below 400 wide.
QSize CRibbonBar::sizeHint() const
{
    const QFontMetrics fm = fontMetrics();
    int nWidth = kAppButtonLeft + m_pAppButton->sizeHint().width() + kTabsGap;
    for (const QRect& rc : m_arrTabRects)
        nWidth += rc.width() + 1;
    for (const CRibbonElement* pElement : GetTabElements())
        nWidth += pElement->SizeFor(CRibbonElement::ELayout::Small).width() + kTabElementGap;
    const int nHeight = TabRowHeight() + (m_bCollapsed ? 0 : CRibbonCategory::CategoryHeight(fm));
    return QSize(std::max(nWidth + kTabRightPad, 400), nHeight);
}

QSize CRibbonBar::minimumSizeHint() const
{
    // The bar may be squeezed to 200 wide, but its height is not negotiable.
    return QSize(200, sizeHint().height());
}

// The result indexes m_arrTabRects and m_arrCategories alike. It is -1 outside the tabs, which
// includes the one-pixel gaps between them.
int CRibbonBar::TabAt(const QPoint& pt) const
{
    for (int i = 0; i < m_arrTabRects.size(); ++i)
        if (m_arrTabRects[i].contains(pt))
            return i;
    return -1;
}

bool CRibbonBar::event(QEvent* pEvent)
{
    switch (pEvent->type())
    {
    // Qt posts this to the parent when a child calls updateGeometry. The bar has no QLayout to
    // react to it, so it places its children itself.
    case QEvent::LayoutRequest:
        // A tab-row element changed its size.
        RecalcLayout();
        break;
    // Row height and tab widths come from the font metrics, so both the layout and the size hint
    // are out of date.
    case QEvent::FontChange:
    case QEvent::StyleChange:
        RecalcLayout();
        updateGeometry();
        break;
    default:
        break;
    }
    return QWidget::event(pEvent);
}

void CRibbonBar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const int nTabRow = TabRowHeight();
    const QRect rcTabRow(0, 0, width(), nTabRow);
    QLinearGradient gradient(rcTabRow.topLeft(), rcTabRow.bottomLeft());
    gradient.setColorAt(0.0, m_theme.crTabRow);
    gradient.setColorAt(1.0, m_theme.TabRowBottom());
    // The gradient ends at the bottom of the tab row; below that, Qt goes on with its last colour,
    // so the whole widget is covered as its opaque attribute demands.
    painter.fillRect(rect(), gradient);
    painter.setPen(m_theme.crPanelBorder);
    painter.drawLine(0, nTabRow - 1, width() - 1, nTabRow - 1);

    painter.setRenderHint(QPainter::Antialiasing, true);
    for (int i = 0; i < m_arrTabRects.size(); ++i)
    {
        // While collapsed no tab is drawn as active, since there is no category area for it to run
        // into. The focus frame further down still marks the active category.
        const bool bActive = m_arrCategories[i] == m_pActive && !m_bCollapsed;
        const bool bHot = i == m_nHotTab;
        // The half-pixel shift puts one-pixel strokes on pixel centres, so antialiasing does not
        // blur them.
        const QRectF rc = QRectF(m_arrTabRects[i]).adjusted(0.5, 0.5, -0.5, 0.5);
        if (bActive || bHot)
        {
            // A tab with rounded top corners; the active one runs into the category area.
            const qreal r = 3.0;
            // The path is left open at the bottom. Filling closes it implicitly, but the outline
            // gets no lower edge, so nothing separates the active tab from its category.
            QPainterPath path;
            path.moveTo(rc.left(), rc.bottom());
            path.lineTo(rc.left(), rc.top() + r);
            path.quadTo(rc.topLeft(), QPointF(rc.left() + r, rc.top()));
            path.lineTo(rc.right() - r, rc.top());
            path.quadTo(rc.topRight(), QPointF(rc.right(), rc.top() + r));
            path.lineTo(rc.right(), rc.bottom());
            if (bActive)
            {
                QLinearGradient gradientTab(rc.topLeft(), rc.bottomLeft());
                gradientTab.setColorAt(0.0, m_theme.crActiveTab);
                gradientTab.setColorAt(1.0, m_theme.crCategoryTop);
                // Wipes out the row's bottom line under the active tab. With a row 28 high,
                // rc.bottom() is 28.5, so the strip starts at y 27, just where that line was
                // drawn.
                painter.fillRect(QRectF(rc.left() + 0.5, rc.bottom() - 1.5, rc.width() - 1, 2.5),
                                 m_theme.crCategoryTop);
                painter.fillPath(path, gradientTab);
                painter.setPen(m_theme.crPanelBorder);
            }
            else
            {
                painter.fillPath(path, QColor(255, 255, 255, 70));
                painter.setPen(m_theme.TabHot());
            }
            painter.drawPath(path);
        }
        QString strName = m_arrCategories[i]->GetName();
        // Without a mnemonic flag drawText would print the ampersand literally.
        strName.remove(QLatin1Char('&'));
        painter.setPen(bActive ? m_theme.ActiveTabText() : m_theme.crTabText);
        painter.drawText(m_arrTabRects[i], Qt::AlignCenter, strName);
        if (hasFocus() && m_arrCategories[i] == m_pActive)
        {
            QStyleOptionFocusRect option;
            option.initFrom(this);
            option.rect = m_arrTabRects[i].adjusted(3, 3, -3, -2);
            style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
        }
    }
}

// Left and Right stop at the ends instead of wrapping. With no categories the active index is -1,
// and every key handled here then yields an index the range check rejects.
void CRibbonBar::keyPressEvent(QKeyEvent* pEvent)
{
    const int nCount = int(m_arrCategories.size());
    const int nActive = int(m_arrCategories.indexOf(m_pActive));
    int nNext = -1;
    switch (pEvent->key())
    {
    case Qt::Key_Left:
        nNext = nActive - 1;
        break;
    case Qt::Key_Right:
        nNext = nActive + 1;
        break;
    case Qt::Key_Home:
        nNext = 0;
        break;
    case Qt::Key_End:
        nNext = nCount - 1;
        break;
    default:
        QWidget::keyPressEvent(pEvent);
        return;
    }
    // Accepted even at the ends, so that a key without effect does not travel on to the parent
    // widget.
    pEvent->accept();
    if (nNext < 0 || nNext >= nCount)
        return;
    if (m_bCollapsed)
        SetCollapsed(false);
    SetActiveCategory(m_arrCategories[nNext]);
}

void CRibbonBar::focusInEvent(QFocusEvent* pEvent)
{
    update();
    QWidget::focusInEvent(pEvent);
}

void CRibbonBar::focusOutEvent(QFocusEvent* pEvent)
{
    update();
    QWidget::focusOutEvent(pEvent);
}

void CRibbonBar::resizeEvent(QResizeEvent* pEvent)
{
    // The right-aligned elements and the category width both depend on the new width.
    QWidget::resizeEvent(pEvent);
    RecalcLayout();
}

void CRibbonBar::mousePressEvent(QMouseEvent* pEvent)
{
    const int nTab = TabAt(pEvent->position().toPoint());
    if (pEvent->button() != Qt::LeftButton || nTab < 0)
    {
        QWidget::mousePressEvent(pEvent);
        return;
    }
    pEvent->accept();
    // A click on a tab of a collapsed ribbon opens it again.
    m_bPressExpanded = m_bCollapsed;
    // m_bPressExpanded has to be recorded before this call, which changes the state it records.
    if (m_bCollapsed)
        SetCollapsed(false);
    SetActiveCategory(m_arrCategories[nTab]);
}

// Qt sends a press before the double click, so mousePressEvent has already run. On an open ribbon
// it stored false and the ribbon folds here; on a collapsed one it expanded the ribbon and stored
// true, so the ribbon stays open.
void CRibbonBar::mouseDoubleClickEvent(QMouseEvent* pEvent)
{
    if (pEvent->button() != Qt::LeftButton || TabAt(pEvent->position().toPoint()) < 0)
    {
        QWidget::mouseDoubleClickEvent(pEvent);
        return;
    }
    pEvent->accept();
    // The press of this double click has already opened a collapsed ribbon; otherwise fold it.
    if (!m_bPressExpanded)
        SetCollapsed(true);
    m_bPressExpanded = false;
}

void CRibbonBar::mouseMoveEvent(QMouseEvent* pEvent)
{
    const int nTab = TabAt(pEvent->position().toPoint());
    // Moves arrive without a button held because mouse tracking is on, so the bar repaints only
    // when the tab under the pointer changes.
    if (nTab != m_nHotTab)
    {
        m_nHotTab = nTab;
        update();
    }
    QWidget::mouseMoveEvent(pEvent);
}

void CRibbonBar::leaveEvent(QEvent* pEvent)
{
    // No further move arrives once the pointer is outside, so the highlight would otherwise stay.
    if (m_nHotTab >= 0)
    {
        m_nHotTab = -1;
        update();
    }
    QWidget::leaveEvent(pEvent);
}

// ---- Key tips ----

void CRibbonBar::ShowKeyTips()
{
    if (!isVisible())
        return;
    ShowKeyTipLevel(EKeyTipLevel::Top);
}

// Removes the badges and leaves the mode, but does not close an open menu or panel popup.
void CRibbonBar::HideKeyTips()
{
    ClearKeyTips();
    m_eKeyTipLevel = EKeyTipLevel::None;
}

QStringList CRibbonBar::GetVisibleKeyTips() const
{
    QStringList arrKeys;
    // A badge that partial typing has hidden is still in the list but is not reported.
    for (const SKeyTip& tip : m_arrKeyTips)
        if (tip.pBadge && tip.pBadge->isVisible())
            arrKeys.append(tip.strKeys);
    return arrKeys;
}

// Destroys the stored actions along with the badges, so an action that leads here must run from a
// copy. The typed prefix goes too, since it means nothing at another level. The level itself is
// left to the caller.
void CRibbonBar::ClearKeyTips()
{
    for (const SKeyTip& tip : std::as_const(m_arrKeyTips))
        delete tip.pBadge.data();
    m_arrKeyTips.clear();
    m_strTyped.clear();
}

// Empty keys give no badge and no entry. The keys are stored in upper case because HandleKeyTipKey
// upper-cases what is typed before comparing.
void CRibbonBar::AddKeyTip(QWidget* pHost, const QString& strKeys, const QPoint& ptCentre, bool bEnabled,
                           std::function<void()> fnAction)
{
    if (strKeys.isEmpty())
        return;
    SKeyTip tip;
    tip.strKeys = strKeys.toUpper();
    tip.bEnabled = bEnabled;
    tip.fnAction = std::move(fnAction);
    tip.pBadge = new CRibbonKeyTip(tip.strKeys, bEnabled, pHost);
    tip.pBadge->SetTheme(m_theme);
    tip.pBadge->CentreOn(ptCentre);
    tip.pBadge->show();
    tip.pBadge->raise();
    m_arrKeyTips.append(tip);
}

void CRibbonBar::AddElementKeyTip(QWidget* pHost, CRibbonElement* pElement)
{
    // isVisibleTo asks whether the element would show if the host did. The host has to be an
    // ancestor of the element, for this test as for mapTo below.
    if (pElement->GetKeys().isEmpty() || !pElement->isVisibleTo(pHost))
        return;
    const QRect rc(pElement->mapTo(pHost, QPoint(0, 0)), pElement->size());
    // Large buttons carry the badge on their bottom edge, other elements on their lower left
    // corner, where it covers the least of the label.
    QPoint pt;
    switch (pElement->GetLayout())
    {
    case CRibbonElement::ELayout::Large:
        // An element at (100, 30) of size 40 by 60 has its centre at x 119 and its bottom at 89,
        // so the badge is centred on (119, 95).
        pt = QPoint(rc.center().x(), rc.bottom() + 6);
        break;
    case CRibbonElement::ELayout::MenuItem:
        pt = QPoint(rc.left() + 34, rc.bottom() - 7);
        break;
    case CRibbonElement::ELayout::Small:
    case CRibbonElement::ELayout::MenuBottom:
        pt = QPoint(rc.left() + 8, rc.bottom());
        break;
    }
    // The element may be deleted while its badge is waiting for a key; the guarded pointer then
    // makes the action do nothing.
    QPointer<CRibbonElement> pTarget(pElement);
    AddKeyTip(pHost, pElement->GetKeys(), pt, pElement->isEnabled(),
              [this, pTarget]()
              {
                  if (pTarget)
                      ActivateFromKeyTip(pTarget);
              });
}

void CRibbonBar::ActivateFromKeyTip(CRibbonElement* pElement)
{
    // The mode ends before the element acts, so keys pressed in anything it opens are not taken
    // for key tips.
    HideKeyTips();
    pElement->Activate();
}

void CRibbonBar::OpenPanelFromKeyTip(CRibbonPanel* pPanel)
{
    // Only the badges go at first. If the popup fails to open, the mode ends; otherwise
    // m_pKeyTipPanel has to be set before the Panel level reads it.
    ClearKeyTips();
    pPanel->ShowPopup();
    if (!pPanel->IsPopupVisible())
    {
        HideKeyTips();
        return;
    }
    m_pKeyTipPanel = pPanel;
    ShowKeyTipLevel(EKeyTipLevel::Panel);
}

// Each level starts from an empty list with nothing typed. The level is set even when it yields no
// badges, so Escape still leads back from it.
void CRibbonBar::ShowKeyTipLevel(EKeyTipLevel eLevel)
{
    ClearKeyTips();
    m_eKeyTipLevel = eLevel;
    switch (eLevel)
    {
    case EKeyTipLevel::None:
        break;
    case EKeyTipLevel::Top:
    {
        const QRect rcApp = m_pAppButton->geometry();
        AddKeyTip(this, m_pAppButton->GetKeys(), QPoint(rcApp.center().x(), rcApp.bottom() + 4),
                  m_pAppButton->isEnabled(),
                  [this]()
                  {
                      // The mode is off while the menu opens and resumes only if the menu is
                      // really visible.
                      HideKeyTips();
                      m_pAppButton->ShowMenu();
                      if (m_pAppButton->IsMenuVisible())
                          ShowKeyTipLevel(EKeyTipLevel::Menu);
                  });
        for (int i = 0; i < m_arrCategories.size(); ++i)
        {
            QPointer<CRibbonCategory> pCategory(m_arrCategories[i]);
            const QRect& rcTab = m_arrTabRects[i];
            AddKeyTip(this, pCategory->GetKeys(), QPoint(rcTab.center().x(), rcTab.bottom() + 4), true,
                      [this, pCategory]()
                      {
                          if (!pCategory)
                              return;
                          // Expanding and selecting come first because both redo the layout, and
                          // the next badges are placed from the resulting positions.
                          SetCollapsed(false);
                          SetActiveCategory(pCategory);
                          ShowKeyTipLevel(EKeyTipLevel::Category);
                      });
        }
        for (CRibbonElement* pElement : GetTabElements())
        {
            // Tab-row elements are direct children of the bar, so their geometry needs no mapping.
            const QRect rc = pElement->geometry();
            QPointer<CRibbonElement> pTarget(pElement);
            if (!pElement->GetKeys().isEmpty() && pElement->isVisibleTo(this))
                AddKeyTip(this, pElement->GetKeys(), QPoint(rc.center().x(), rc.bottom() + 4),
                          pElement->isEnabled(),
                          [this, pTarget]()
                          {
                              if (pTarget)
                                  ActivateFromKeyTip(pTarget);
                          });
        }
        break;
    }
    case EKeyTipLevel::Category:
        if (!m_pActive || m_bCollapsed)
            break;
        for (CRibbonPanel* pPanel : m_pActive->GetPanels())
        {
            // An unfolded panel's elements carry their own badges; a folded one gets a single
            // badge that leads to the Panel level.
            if (!pPanel->IsFolded())
            {
                for (CRibbonElement* pElement : pPanel->GetElements())
                    AddElementKeyTip(this, pElement);
                continue;
            }
            // A folded panel carries its badge as a large button does, on its bottom edge.
            const QRect rc(pPanel->mapTo(this, QPoint(0, 0)), pPanel->size());
            QPointer<CRibbonPanel> pTarget(pPanel);
            AddKeyTip(this, pPanel->GetKeys(), QPoint(rc.center().x(), rc.bottom() + 6), pPanel->isEnabled(),
                      [this, pTarget]()
                      {
                          if (pTarget)
                              OpenPanelFromKeyTip(pTarget);
                      });
        }
        break;
    case EKeyTipLevel::Panel:
        if (m_pKeyTipPanel && m_pKeyTipPanel->IsPopupVisible())
            for (CRibbonElement* pElement : m_pKeyTipPanel->GetElements())
                AddElementKeyTip(m_pKeyTipPanel->GetPopup(), pElement);
        break;
    case EKeyTipLevel::Menu:
    {
        // This level is entered only after IsMenuVisible has confirmed an open menu, and the menu
        // pointer is used here without a null check.
        CRibbonApplicationMenu* pMenu = m_pAppButton->GetMenu();
        for (CRibbonElement* pElement : m_pAppButton->GetElements())
            AddElementKeyTip(pMenu, pElement);
        // Recent files take their numbers as keys.
        if (CRibbonRecentFilesList* pList = pMenu->GetRecentFilesList())
        {
            // The limit of nine keeps these keys to one digit, so "1" is never the start of "10".
            // Of twelve files, the first nine get a badge.
            const int nCount = std::min<int>(9, int(pList->GetFiles().size()));
            for (int i = 0; i < nCount; ++i)
            {
                const QRect rcEntry = pList->GetEntryRect(i);
                const QPoint pt = pList->mapTo(pMenu, QPoint(rcEntry.left() + 8, rcEntry.center().y() + 4));
                AddKeyTip(pMenu, QString::number(i + 1), pt, true,
                          [this, i]()
                          {
                              HideKeyTips();
                              m_pAppButton->ChooseRecentFile(i);
                          });
            }
        }
        break;
    }
    }
}

// The filter sits on the application and sees events for all its objects. Anything that is not a
// widget is turned down, such as the native window objects that receive input before the widgets
// do.
bool CRibbonBar::IsOwnWindow(QObject* pObject) const
{
    const auto* pWidget = qobject_cast<QWidget*>(pObject);
    if (!pWidget || !isVisible())
        return false;
    const QWidget* pWindow = pWidget->window();
    if (pWindow == window() || pWindow == m_pAppButton->GetMenu())
        return true;
    // The popup of one of the bar's folded panels.
    const auto* pPanel = qobject_cast<const CRibbonPanel*>(pWindow->parentWidget());
    return pPanel && pPanel->GetPopup() == pWindow && isAncestorOf(pPanel);
}

// Returning true swallows the key; false lets it go on to the widget that has the focus.
bool CRibbonBar::HandleKeyTipKey(QKeyEvent* pEvent)
{
    const int nKey = pEvent->key();
    if (nKey == Qt::Key_Escape)
    {
        switch (m_eKeyTipLevel)
        {
        case EKeyTipLevel::Menu:
            // Back to the tab row: close the menu without leaving key-tip mode.
            ClearKeyTips();
            m_eKeyTipLevel = EKeyTipLevel::Top;
            // The level must already have left Menu here, or the MenuClosed handler would end the
            // mode.
            m_pAppButton->CloseMenu();
            ShowKeyTipLevel(EKeyTipLevel::Top);
            break;
        case EKeyTipLevel::Panel:
            // Back to the category's badges: close the popup without leaving key-tip mode.
            ShowKeyTipLevel(EKeyTipLevel::Category);
            // Hidden only after the level is back at Category, because the Hide case of
            // eventFilter ends the mode while it still finds Panel.
            if (m_pKeyTipPanel && m_pKeyTipPanel->GetPopup())
                m_pKeyTipPanel->GetPopup()->hide();
            break;
        case EKeyTipLevel::Category:
            ShowKeyTipLevel(EKeyTipLevel::Top);
            break;
        case EKeyTipLevel::Top:
        case EKeyTipLevel::None:
            HideKeyTips();
            break;
        }
        return true;
    }
    if (nKey == Qt::Key_Alt)
    {
        // Remembered so that the release can end the mode. An auto-repeat clears the flag, so
        // holding Alt down and letting go changes nothing.
        m_bAltPressed = !pEvent->isAutoRepeat();
        return true;
    }
    // Modifiers on their own keep the badges and the typed prefix.
    if (nKey == Qt::Key_Shift || nKey == Qt::Key_Control || nKey == Qt::Key_Meta || nKey == Qt::Key_AltGr)
        return false;
    if (pEvent->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
    {
        // A shortcut: leave key-tip mode and let it through.
        HideKeyTips();
        return false;
    }
    QString strText = pEvent->text().trimmed().toUpper();
    if (strText.isEmpty() || !strText[0].isPrint())
        return true; // other keys do nothing while the badges show
    // Kept as a candidate and stored only if it leads somewhere. With tips FA and FB, typing F
    // stores "F"; X then makes "FX", which beeps and leaves "F" in place, so A still completes FA.
    const QString strTyped = m_strTyped + strText;
    const SKeyTip* pExact = nullptr;
    bool bPrefix = false;
    // If two tips share the same keys, the one added last wins.
    for (const SKeyTip& tip : std::as_const(m_arrKeyTips))
    {
        if (tip.strKeys == strTyped)
            pExact = &tip;
        else if (tip.strKeys.startsWith(strTyped))
            bPrefix = true;
    }
    // An exact match runs at once even if longer tips start with the same text: with F and FA on
    // show, F never waits for an A.
    if (pExact)
    {
        if (!pExact->bEnabled)
        {
            QApplication::beep();
            return true;
        }
        const std::function<void()> fnAction = pExact->fnAction; // the action may clear the list
        fnAction();
        return true;
    }
    if (!pExact && !bPrefix)
    {
        QApplication::beep();
        return true;
    }
    // Part of a longer key tip: only the badges that still match stay.
    m_strTyped = strTyped;
    for (const SKeyTip& tip : std::as_const(m_arrKeyTips))
        if (tip.pBadge)
            tip.pBadge->setVisible(tip.strKeys.startsWith(strTyped));
    return true;
}

bool CRibbonBar::eventFilter(QObject* pWatched, QEvent* pEvent)
{
    switch (pEvent->type())
    {
    case QEvent::KeyPress:
    {
        if (!IsOwnWindow(pWatched))
            break;
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (m_eKeyTipLevel != EKeyTipLevel::None)
            return HandleKeyTipKey(pKey);
        // Recomputed at every press, so another key cancels a pending Alt: in Alt+F the F clears
        // the flag and the release does nothing. Alt is masked out because it may be reported as
        // its own modifier.
        m_bAltPressed = pKey->key() == Qt::Key_Alt && !pKey->isAutoRepeat() &&
                        (pKey->modifiers() & ~Qt::AltModifier) == Qt::NoModifier;
        break;
    }
    case QEvent::KeyRelease:
    {
        auto* pKey = static_cast<QKeyEvent*>(pEvent);
        if (pKey->key() != Qt::Key_Alt || pKey->isAutoRepeat() || !m_bAltPressed || !IsOwnWindow(pWatched))
            break;
        // Alt pressed and released on its own switches key-tip mode.
        m_bAltPressed = false;
        if (m_eKeyTipLevel == EKeyTipLevel::None)
            ShowKeyTips();
        else
            HideKeyTips();
        // Swallowed so that the window does not also react to the lone Alt, for example by moving
        // to a menu bar.
        return true;
    }
    case QEvent::ShortcutOverride:
        // While the badges show, letters are key tips, not shortcuts.
        if (m_eKeyTipLevel != EKeyTipLevel::None && IsOwnWindow(pWatched))
        {
            const auto* pKey = static_cast<QKeyEvent*>(pEvent);
            if (!(pKey->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
            {
                // Accepting the override makes Qt deliver the key as an ordinary press instead of
                // a shortcut, and that press then reaches HandleKeyTipKey.
                pEvent->accept();
                return true;
            }
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
        m_bAltPressed = false;
        // A click on any widget of the application ends the mode, and it still does its normal
        // work since the event is not swallowed.
        if (m_eKeyTipLevel != EKeyTipLevel::None && qobject_cast<QWidget*>(pWatched))
            HideKeyTips();
        break;
    case QEvent::Hide:
        // The popup whose badges show closed some other way.
        if (m_eKeyTipLevel == EKeyTipLevel::Panel && m_pKeyTipPanel && pWatched == m_pKeyTipPanel->GetPopup())
            HideKeyTips();
        break;
    case QEvent::WindowDeactivate:
        // Opening a popup can deactivate the window too, so the mode ends only when no popup is
        // active.
        if (m_eKeyTipLevel != EKeyTipLevel::None && pWatched == window() &&
            !QApplication::activePopupWidget())
            HideKeyTips();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(pWatched, pEvent);
}
