// Floors and the background pictures of the main window.
#include "editor/mainwindow.h"

#include "editor/prompts.h"
#include "model/background.h"
#include "model/edits.h"
#include "model/picturefile.h"

#include <QDir>

using namespace Qt::Literals::StringLiterals;

void TF::AddFloorCommand() {
    // MaxFloors is a hard cap: when it is reached the command only explains and adds nothing.
    if (m_scheme.FloorCount >= MaxFloors) {
        m_prompts.showMessage(this, u"Нельзя добавить этаж: их уже "_s +
                                        QString::number(MaxFloors) +
                                        u" — это наибольшее число этажей."_s);
        return;
    }
    // The new floor is chosen in the floor selector; the active one stays.
    AddFloor(m_scheme);
}

void TF::DeleteFloorCommand() {
    // The last remaining floor cannot be deleted from here.
    if (m_scheme.FloorCount <= 1) {
        m_prompts.showMessage(this, u"Вы не можете удалить единственный этаж!"_s);
        return;
    }
    // Any answer but Yes leaves the floor in place.
    if (m_prompts.ask(this, u"Внимание!"_s, u"Вы действительно хотите удалить выбранный этаж?"_s,
                      Prompts::Icon::Question, Prompts::Buttons::YesNo) != Prompts::Answer::Yes)
        return;
    DeleteFloor(m_scheme);
}

void TF::DeleteBackgroundCommand() {
    // Asked also when the floor has no picture.
    if (m_prompts.ask(this, u"Внимание!"_s, u"Вы действительно хотите удалить подложку?"_s,
                      Prompts::Icon::Information,
                      Prompts::Buttons::YesNoCancel) != Prompts::Answer::Yes)
        return;
    // Only the active floor loses its picture.
    DeleteBackground(m_scheme, m_scheme.ActiveFloor);
}

// Returns true only when the floor's picture was replaced; every failure shows a message and
// returns false.
bool TF::LoadBackground(const QString& path) {
    // The new picture is read and fitted first: the floor's picture is
    // replaced only by one that could be made.
    const TPictureRead read = ReadPictureFile(path);
    // TooLarge is told apart from other failures so that the message can give the picture's size.
    if (read.status == TPictureRead::TooLarge) {
        m_prompts.showMessage(this, u"Рисунок \""_s + path + u'"' + PictureTooLargeText(read.size) +
                                        u"\r\nПодложка этажа не изменена."_s);
        return false;
    }
    if (read.status != TPictureRead::Ok) {
        m_prompts.showMessage(this, u"Не удалось прочитать рисунок из файла\r\n\""_s + path +
                                        u"\"\r\nФайла нет, он поврежден или не является "
                                        u"рисунком.\r\nПодложка этажа не изменена."_s);
        return false;
    }
    // The work area is taken from the plan's settings.
    const QSize work(m_scheme.Settings.WorkWidth, m_scheme.Settings.WorkHeight);
    QSize size = read.image.size();
    // Reduction is offered only for an oversized picture; No and Cancel both keep its size and
    // still load it.
    if (ExceedsWorkArea(size, work) &&
        m_prompts.ask(this, u"Внимание!"_s,
                      u"Размер изображения превышает размер рабочей области\r\nуменьшить "
                      u"изображение?"_s,
                      Prompts::Icon::Information,
                      Prompts::Buttons::YesNoCancel) == Prompts::Answer::Yes)
        size = ReducedPictureSize(size, work);
    TBackground picture = StretchedBackground(read.image, size);
    // A null picture means the stretched copy could not be made.
    if (!picture) {
        m_prompts.showMessage(this, u"Не хватает памяти для рисунка из файла\r\n\""_s + path +
                                        u"\"\r\nПодложка этажа не изменена."_s);
        return false;
    }
    SetBackground(m_scheme, m_scheme.ActiveFloor, std::move(picture));
    return true;
}

void TF::LoadBackgroundCommand() {
    // The file dialog opens in the current directory; an empty path means it was cancelled.
    const QString path = m_prompts.openFileName(this, PictureOpenFilter(), QDir::currentPath());
    if (!path.isEmpty()) LoadBackground(path);
}
