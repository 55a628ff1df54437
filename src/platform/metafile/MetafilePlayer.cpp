#include "platform/metafile/MetafilePlayer.h"

// Every input yields an empty image and a can't-read message.
MetafilePlayer::Result MetafilePlayer::render(const QByteArray&) {
    return {QImage(), QStringLiteral("メタファイルを読み込めません")};
}
