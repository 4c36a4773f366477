#pragma once
// Shared by the source files of the NF-e writer only.
#include <QString>

#include "fiscal/dfeAuxiliar.h"
#include "fiscal/dfeGerador.h"
#include "platform/KvFiscalUtil.h"

namespace nfew {

using kvfiscal::Aparar;
using kvfiscal::SomenteDigitos;

// A fixed text of the writer in UTF-8 (an ID, a tag, a description): the generator takes
// it as it is and makes a QString of it only for an alert; it becomes a QString where
// one is asked for.
struct TextoFixo {
  const char* texto;
  operator QAnyStringView() const { return QAnyStringView(texto); }
  operator QString() const { return QString::fromUtf8(texto); }
};
inline TextoFixo S(const char* texto) { return {texto}; }

// The ID of a field of groups written alike for more than one tax or place: the letter
// of the group, then the number ("Q06").
struct IdComLetra {
  IdComLetra(char letra, const char* numero) {
    texto[0] = letra;
    qstrncpy(texto + 1, numero, sizeof texto - 1);
  }
  char texto[8];
  operator QAnyStringView() const { return QAnyStringView(static_cast<const char*>(texto)); }
  operator QString() const { return QString::fromLatin1(texto); }
};

inline const QString kMsgInvalido = QStringLiteral("Conteúdo inválido");
inline const QString kMsgMaximo = QStringLiteral("Número de ocorrências maior que o máximo permitido - Máximo ");

}  // namespace nfew

using namespace nfew;
