// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/PageImageView.h"

#include <QPainter>

CPageImageView::CPageImageView(QWidget* pParent) : QWidget(pParent)
{
    setMinimumSize(40, 40);
    setAccessibleName(QStringLiteral("Page picture"));
}

void CPageImageView::SetImage(const QImage& image)
{
    m_image = image;
    m_strMessage.clear();
    setAccessibleDescription(QString());
    update();
}

void CPageImageView::SetMessage(const QString& strText)
{
    m_image = QImage();
    m_strMessage = strText;
    setAccessibleDescription(strText);
    update();
}

QSize CPageImageView::PixelSize() const
{
    const qreal dRatio = devicePixelRatioF();
    // A margin of a few pixels around the page.
    return QSize(qMax(1, int((width() - 8) * dRatio)), qMax(1, int((height() - 8) * dRatio)));
}

void CPageImageView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (m_image.isNull())
    {
        painter.setPen(palette().color(QPalette::PlaceholderText));
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap, m_strMessage);
        return;
    }
    // The picture was made to fit the widget at the screen's pixels; until one made for a
    // new size comes, the last one is scaled.
    const QSizeF shown =
        m_image.deviceIndependentSize().scaled(QSizeF(width() - 8, height() - 8), Qt::KeepAspectRatio);
    const QRectF target(QPointF((width() - shown.width()) / 2, (height() - shown.height()) / 2), shown);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(target.adjusted(1, 1, 1, 1), palette().color(QPalette::Shadow));
    painter.drawImage(target, m_image);
}
