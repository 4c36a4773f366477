#pragma once
// Shared by the source files of the NF-e writer only.
#include <QString>

#include "fiscal/dfeAuxiliar.h"
#include "fiscal/dfeGerador.h"
#include "platform/KvFiscalUtil.h"

namespace nfew {

using kvfiscal::Aparar;
using kvfiscal::SomenteDigitos;

inline QString S(const char* texto) { return QString::fromUtf8(texto); }

inline const QString kMsgInvalido = QStringLiteral("Conteúdo inválido");
inline const QString kMsgMaximo = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");

}  // namespace nfew

using namespace nfew;
