// Printing and export of the active floor's picture.
#include "editor/canvas.h"
#include "editor/mainwindow.h"
#include "editor/printdialog.h"
#include "editor/prompts.h"
#include "model/draw.h"
#include "model/pictureexport.h"

#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

using namespace Qt::Literals::StringLiterals;

namespace {

QString PictureMemoryMessage() {
    return u"Недостаточно памяти для рисунка этажа."_s;
}

// A large work area takes a moment to draw and encode.
struct WaitCursor {
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

QImage TF::canvasPicture() const {
    return RenderFloorImage(m_scheme, m_scheme.ActiveFloor, shownResults(),
                            m_scrollBox->canvas()->schemeSize());
}

void TF::PrintCommand() {
    if (!m_scheme.DocumentOpen || !m_printDialog) return;
    QImage picture;
    {
        const WaitCursor wait;
        picture = canvasPicture();
    }
    if (picture.isNull()) {
        m_prompts.showMessage(this, PictureMemoryMessage());
        return;
    }
    m_printDialog->setPrintSource(picture, m_scheme.FileName);
    m_printDialog->exec();
    // The picture is not kept between printings.
    m_printDialog->setPrintSource({}, {});
}

void TF::ExportCommand() {
    if (!m_scheme.DocumentOpen) return;
    // Proposed: beside the plan, under its name.
    const QFileInfo plan(QDir::current(), m_scheme.FileName);
    QString path = m_prompts.saveFileName(this, ExportPictureFilter(), u"jpg"_s,
                                          plan.dir().filePath(plan.completeBaseName() + u".jpg"_s));
    if (path.isEmpty()) return;
    if (QFileInfo(path).suffix().isEmpty()) path += u".jpg"_s;
    // An extension without a writer is refused before the floor is drawn.
    if (const QString refused = PictureNameError(path); !refused.isEmpty()) {
        m_prompts.showMessage(this, refused);
        return;
    }
    QString error;
    {
        const WaitCursor wait;
        const QImage picture = canvasPicture();
        if (picture.isNull())
            error = PictureWriteError(path, PictureMemoryMessage());
        else
            ExportPicture(picture, path, error);
    }
    if (!error.isEmpty()) m_prompts.showMessage(this, error);
}
