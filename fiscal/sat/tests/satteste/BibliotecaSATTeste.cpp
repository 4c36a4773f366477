// The test SAT library: the sixteen functions of a SAT device library, with C
// linkage, answering through the test device whose state folder the environment
// variable KV_SAT_TESTE_PASTA names. Further builds leave out TesteFimAFim
// (KV_SAT_SEM_TESTE_FIM_A_FIM) or ConsultarUltimaSessaoFiscal
// (KV_SAT_SEM_ULTIMA_SESSAO), as libraries of older devices do.
#include <QByteArray>
#include <QString>
#include <QStringList>

#include "fiscal/sat/tests/satteste/MotorSATTeste.h"

namespace {

// The answer belongs to the library until the next call, as a device library's does.
const char* responderSATTeste(const char* funcao, int sessao, const QStringList& argumentos) {
  // The returned pointer aims into this buffer, so it has to outlive the call. The next call on
  // the same thread overwrites it, and a caller must copy the text before that. Each thread has
  // its own buffer, so calls on two threads do not disturb each other's answers.
  static thread_local QByteArray resposta;
  // Read on every call, so a change of the variable inside the process takes effect with the next
  // command.
  const QString pasta = qEnvironmentVariable("KV_SAT_TESTE_PASTA");
  resposta = kvsatteste::Responder(pasta, QString::fromLatin1(funcao), sessao, argumentos);
  return resposta.constData();
}

// A null pointer becomes an empty argument, so the device answers it with a refusal or ignores it,
// and nothing here reads through null.
QString textoSATTeste(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

}  // namespace

// C linkage keeps the plain function names, by which a program looks them up at run time. The
// default visibility exports them even when the library is built with hidden symbols.
#define KV_SAT_EXPORTA extern "C" __attribute__((visibility("default")))

// The arguments travel by position: the engine reads the activation code at index 0, the CNPJ pair
// at 1 and the signature at 2. Changing the order here means changing it in the engine too.
KV_SAT_EXPORTA const char* AssociarAssinatura(int sessao, const char* codigo, const char* cnpjValue,
                                              const char* assinaturaCNPJs) {
  return responderSATTeste("AssociarAssinatura", sessao,
                           {textoSATTeste(codigo), textoSATTeste(cnpjValue), textoSATTeste(assinaturaCNPJs)});
}
// Here subComando comes first, which moves the activation code to index 1, the CNPJ to 2 and cUF
// to 3.
KV_SAT_EXPORTA const char* AtivarSAT(int sessao, int subComando, const char* codigo, const char* cnpj, int cUF) {
  return responderSATTeste("AtivarSAT", sessao,
                           {QString::number(subComando), textoSATTeste(codigo), textoSATTeste(cnpj), QString::number(cUF)});
}
KV_SAT_EXPORTA const char* AtualizarSoftwareSAT(int sessao, const char* codigo) {
  return responderSATTeste("AtualizarSoftwareSAT", sessao, {textoSATTeste(codigo)});
}
KV_SAT_EXPORTA const char* BloquearSAT(int sessao, const char* codigo) {
  return responderSATTeste("BloquearSAT", sessao, {textoSATTeste(codigo)});
}
KV_SAT_EXPORTA const char* CancelarUltimaVenda(int sessao, const char* codigo, const char* chave, const char* dados) {
  return responderSATTeste("CancelarUltimaVenda", sessao, {textoSATTeste(codigo), textoSATTeste(chave), textoSATTeste(dados)});
}
KV_SAT_EXPORTA const char* ComunicarCertificadoICPBRASIL(int sessao, const char* codigo, const char* certificado) {
  return responderSATTeste("ComunicarCertificadoICPBRASIL", sessao, {textoSATTeste(codigo), textoSATTeste(certificado)});
}
KV_SAT_EXPORTA const char* ConfigurarInterfaceDeRede(int sessao, const char* codigo, const char* dados) {
  return responderSATTeste("ConfigurarInterfaceDeRede", sessao, {textoSATTeste(codigo), textoSATTeste(dados)});
}
// Two session numbers take part: sessao is that of this call, consultada that of the earlier call
// whose answer is wanted.
KV_SAT_EXPORTA const char* ConsultarNumeroSessao(int sessao, const char* codigo, int consultada) {
  return responderSATTeste("ConsultarNumeroSessao", sessao, {textoSATTeste(codigo), QString::number(consultada)});
}
// The one command without an activation code, hence the empty list.
KV_SAT_EXPORTA const char* ConsultarSAT(int sessao) { return responderSATTeste("ConsultarSAT", sessao, {}); }
KV_SAT_EXPORTA const char* ConsultarStatusOperacional(int sessao, const char* codigo) {
  return responderSATTeste("ConsultarStatusOperacional", sessao, {textoSATTeste(codigo)});
}
KV_SAT_EXPORTA const char* DesbloquearSAT(int sessao, const char* codigo) {
  return responderSATTeste("DesbloquearSAT", sessao, {textoSATTeste(codigo)});
}
KV_SAT_EXPORTA const char* EnviarDadosVenda(int sessao, const char* codigo, const char* dados) {
  return responderSATTeste("EnviarDadosVenda", sessao, {textoSATTeste(codigo), textoSATTeste(dados)});
}
KV_SAT_EXPORTA const char* ExtrairLogs(int sessao, const char* codigo) {
  return responderSATTeste("ExtrairLogs", sessao, {textoSATTeste(codigo)});
}
#ifndef KV_SAT_SEM_TESTE_FIM_A_FIM
// When the macro is set the symbol does not exist at all, so a program finds out at lookup and not
// from an error answer.
KV_SAT_EXPORTA const char* TesteFimAFim(int sessao, const char* codigo, const char* dados) {
  return responderSATTeste("TesteFimAFim", sessao, {textoSATTeste(codigo), textoSATTeste(dados)});
}
#endif
// Numbers become text as well, since the engine takes one list of strings for all functions.
KV_SAT_EXPORTA const char* TrocarCodigoDeAtivacao(int sessao, const char* codigo, int opcao, const char* novo,
                                                  const char* confirmacao) {
  return responderSATTeste("TrocarCodigoDeAtivacao", sessao,
                           {textoSATTeste(codigo), QString::number(opcao), textoSATTeste(novo), textoSATTeste(confirmacao)});
}
#ifndef KV_SAT_SEM_ULTIMA_SESSAO
KV_SAT_EXPORTA const char* ConsultarUltimaSessaoFiscal(int sessao, const char* codigo) {
  return responderSATTeste("ConsultarUltimaSessaoFiscal", sessao, {textoSATTeste(codigo)});
}
#endif
