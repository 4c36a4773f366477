#pragma once
// The printers of the NFC-e screen's tests: two file printers that print
// nowhere, "RECIBO" (the current one) and "NFCE", the consumer note's printer of
// the settings, without CUPS. The caller guards ImpressoraNotaConsumidor and
// clears the targets (kv::impressao::DefineAlvos({})) when done.
#include "app/core/FrmVariaveis_Configuracao.h"
#include "platform/KvImpressoras.h"

namespace kvtest {

inline void DefineImpressorasNFCe() {
  kv::impressao::DefineAlvos(
      {{QStringLiteral("RECIBO"), kv::impressao::TipoImpressora::Arquivo, QStringLiteral("/dev/null")},
       {QStringLiteral("NFCE"), kv::impressao::TipoImpressora::Arquivo, QStringLiteral("/dev/null")}});
  kv::impressao::DefineLeitorCups({});
  kv::impressao::DefineIndiceAtual(0);
  ImpressoraNotaConsumidor = QStringLiteral("nfce");
}

}  // namespace kvtest
