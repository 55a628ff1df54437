/*
 * Builds the one-time start notice about a damaged settings file, naming where its copy was kept,
 * and shows it in a message box when there is one.
 */
#include "platform/StartNotice.h"

#include "platform/Feedback.h"
#include "platform/SettingsStore.h"

QString StartNotice::take() {
    const auto kept = SettingsStore::takeDamagedCopy();
    if (!kept)
        return {};
    return QStringLiteral("設定ファイルが壊れていました。読み取れた設定だけを引き継ぎます。\n"
                          "元のファイルは次の場所に残してあります。\n%1")
        .arg(*kept);
}

void StartNotice::show(QWidget* parent) {
    const QString notice = take();
    if (!notice.isEmpty())
        Feedback::instance().message(parent, notice);
}
