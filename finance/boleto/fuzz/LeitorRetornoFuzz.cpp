// A return reader under libFuzzer: the input is a return file for the bank of the
// target (KV_FUZZ_TIPO) in its layout (KV_FUZZ_LAYOUT, the first line's length); it
// is read with the beneficiary checked and again trusting the file. A bank that reads
// by agreement gets the target's KV_FUZZ_CONVENIO; a bank of narrower accounts or
// longer codes, its KV_FUZZ_CONTA and KV_FUZZ_CODIGO, one of a narrower branch its
// KV_FUZZ_AGENCIA. A refusal is an
// answer; a crash, a sanitizer report or any other exception is a fault.
#include <QBuffer>

#include <cstddef>
#include <cstdint>

#include "finance/boleto/KvBanco.h"
#include "finance/boleto/KvBoleto.h"
#include "platform/KvAbort.h"

using namespace kvboleto;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* Dados, size_t Tamanho) {
  QByteArray bytes(reinterpret_cast<const char*>(Dados), static_cast<qsizetype>(Tamanho));
  const qsizetype fim = bytes.indexOf('\n');
  const qsizetype primeira = fim < 0 ? bytes.size() : (fim > 0 && bytes.at(fim - 1) == '\r' ? fim - 1 : fim);
  if (primeira != KV_FUZZ_LAYOUT) return -1;  // not this reader's layout: kept out of the corpus
  for (const bool leCedente : {false, true}) {
    TKvBoleto boleto;
    boleto.Relogio = [] { return 45717.5; };  // 2025-03-01 12:00
    boleto.Banco().SetTipoCobranca(KV_FUZZ_TIPO);
    boleto.Cedente.Nome = QStringLiteral("Padaria");
#ifndef KV_FUZZ_CONTA
#define KV_FUZZ_CONTA "1234567"
#endif
#ifndef KV_FUZZ_CODIGO
#define KV_FUZZ_CODIGO "12345678"
#endif
    boleto.Cedente.CodigoCedente = QStringLiteral(KV_FUZZ_CODIGO);
    boleto.Cedente.SetCNPJCPF(QStringLiteral("11.222.333/0001-81"));
#ifndef KV_FUZZ_AGENCIA
#define KV_FUZZ_AGENCIA "0101"
#endif
    boleto.Cedente.SetAgencia(QStringLiteral(KV_FUZZ_AGENCIA));
    boleto.Cedente.SetConta(QStringLiteral(KV_FUZZ_CONTA));
    boleto.Cedente.ContaDigito = QStringLiteral("8");
#ifdef KV_FUZZ_CONVENIO
    boleto.Cedente.Convenio = QStringLiteral(KV_FUZZ_CONVENIO);
#endif
    boleto.LeCedenteRetorno = leCedente;
    boleto.NomeArqRetorno = QStringLiteral("fuzz.ret");
    QBuffer buffer(&bytes);
    try {
      boleto.LerRetorno(&buffer);
      for (int i = 0; i < boleto.ListadeBoletos.Count(); ++i) {
        const TKvTitulo& t = *boleto.ListadeBoletos[i];
        (void)t.OcorrenciaOriginal.CodigoBanco();
        (void)t.OcorrenciaOriginal.Descricao();
      }
    } catch (const EKvErro&) {
      // A refused file.
    }
  }
  return 0;
}
