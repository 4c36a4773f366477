// The test D-TEF library: the card library's functions with C linkage, answering
// every modality as the network's library does for the client. State lives in the
// folder KV_DTEF_TESTE_PASTA names:
//   controle.txt   scripted behaviour, key=value lines:
//                    cupons      receipt folder (default <pasta>/cupons/)
//                    terminal    extension of the receipt files (default 001)
//                    data        the transaction date DDMMYYYY (default 14122026)
//                    retorno     what the next transactions answer (default 0)
//                    naoefetuada 1: payments are not done (their confirmation answers 11)
//                    semnsu      1: the receipt has no "NSU D-TEF" line
//                    semultimo   1: reprint and instalment query write no ULTIMO.PRN
//                    vazio       1: administrative receipts are empty
//                    saque, desconto  twelve digits (cash back of a debit, discount)
//                    tipo        the card kind a payment's log gives (default the function's)
//                    recarga     the top-up amount of a "CEL" log (default 000000002000)
//                    parcelamento     AV, PD, PS or PC (default AV)
//   livro.txt      the ledger: one line per call, "function|argument|...".
//   naofeitas.txt  the control numbers of transactions not done.
//   ultimo.log, ultimo_ext.log  the last transaction's log and extended log.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// C linkage keeps the plain names, so a client can look the functions up by name in the loaded
// library; default visibility exports them even when the build hides symbols.
#define KV_DTEF_EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

// The variable is read again at each call, so a test can point the library at another folder while
// it is loaded. Unset, the current directory serves.
std::string pastaDTefTeste() {
  const char* p = std::getenv("KV_DTEF_TESTE_PASTA");
  return p ? std::string(p) : std::string(".");
}

// The script is parsed afresh on each call, so a change to controle.txt takes effect at the next
// lookup. A missing file gives an empty map and so the defaults. Lines without "=" are skipped,
// the first "=" splits, and the last of two equal keys wins.
std::map<std::string, std::string> controleDTefTeste() {
  std::map<std::string, std::string> c;
  std::ifstream f(pastaDTefTeste() + "/controle.txt");
  std::string l;
  while (std::getline(f, l)) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    const auto igual = l.find('=');
    if (igual != std::string::npos) c[l.substr(0, igual)] = l.substr(igual + 1);
  }
  return c;
}

std::string valorDTefTeste(const char* chave, const std::string& padrao) {
  const auto c = controleDTefTeste();
  const auto it = c.find(chave);
  // An empty value counts as absent: "retorno=" still gives the caller's default.
  return it == c.end() || it->second.empty() ? padrao : it->second;
}

void anotaDTefTeste(const std::vector<std::string>& campos) {
  std::ofstream f(pastaDTefTeste() + "/livro.txt", std::ios::app);
  // The separator goes before each field but the first, so {"ConfirmaCartao", "123"} becomes
  // "ConfirmaCartao|123". Fields are not escaped.
  for (size_t i = 0; i < campos.size(); ++i) f << (i ? "|" : "") << campos[i];
  f << "\n";
}

// The result is put straight before a file name, so a scripted "cupons" must end with its slash.
std::string pastaCuponsDTefTeste() { return valorDTefTeste("cupons", pastaDTefTeste() + "/cupons/"); }

void gravaDTefTeste(const std::string& arquivo, const std::vector<std::string>& linhas) {
  // Binary mode keeps the CR LF as written here. An empty list still creates the file, with no
  // bytes in it, which is how an empty receipt is made.
  std::ofstream f(arquivo, std::ios::binary | std::ios::trunc);
  for (const auto& l : linhas) f << l << "\r\n";
}

// A log of 257 characters with the fields at their positions (counted from 1).
struct LogDTefTeste {
  std::string t = std::string(257, ' ');
  // Replaces as many characters as v holds, so the log stays 257 long while the field fits before
  // its end: poe(22, "123456") fills positions 22 to 27.
  void poe(size_t pos, const std::string& v) { t.replace(pos - 1, v.size(), v); }
};

// Writes both logs of the last transaction over the previous ones. The fields adjoin, so widths
// matter: the kind takes 11 to 13, the date 14 to 21 and the control number starts at 22. A top-up
// fills phone, amount and operator; other kinds fill the instalment type instead.
void gravaLogsDTefTeste(const std::string& tipo, const std::string& controle) {
  LogDTefTeste log, ext;
  log.poe(1, "DTEFTESTE ");
  log.poe(11, valorDTefTeste("tipo", tipo));
  log.poe(14, valorDTefTeste("data", "14122026"));
  log.poe(22, controle);
  if (valorDTefTeste("tipo", tipo) == "CEL") {
    log.poe(47, "011987654321");
    log.poe(62, valorDTefTeste("recarga", "000000002000"));
    log.poe(74, "00012");
    log.poe(81, "OPERADORA TESTE");
  } else {
    log.poe(112, valorDTefTeste("parcelamento", "AV"));
  }
  log.poe(215, valorDTefTeste("saque", "000000000000"));
  ext.poe(51, valorDTefTeste("desconto", "000000000000"));
  ext.poe(120, "12345678000190");
  gravaDTefTeste(pastaDTefTeste() + "/ultimo.log", {log.t});
  gravaDTefTeste(pastaDTefTeste() + "/ultimo_ext.log", {ext.t});
}

// Text that is no number reads as 0, which the callers take as success.
int retornoDTefTeste() { return std::atoi(valorDTefTeste("retorno", "0").c_str()); }

// A card or cheque payment: the receipt (two copies split by the NSU line), the logs.
int pagamentoDTefTeste(const char* funcao, const char* tipo, const char* titulo, const char* valor, const char* cupom,
                       const char* controle) {
  // The call is noted before the scripted answer is looked at, so a refused payment is in the
  // ledger too, but it leaves no receipt and the logs stay those of the transaction before.
  anotaDTefTeste({funcao, valor, cupom, controle});
  if (const int r = retornoDTefTeste()) return r;
  const std::string terminal = valorDTefTeste("terminal", "001");
  // Accented letters are given as Latin-1 bytes, so the receipt does not depend on the encoding of
  // this source.
  std::vector<std::string> linhas{"REDE TESTE D-TEF", titulo, std::string("VALOR: ") + valor,
                                  std::string("CUPOM: ") + cupom, "TRANSA\xC7\xC3O APROVADA"};
  if (valorDTefTeste("semnsu", "0") != "1") linhas.push_back(std::string("NSU D-TEF: ") + controle);
  linhas.insert(linhas.end(), {"VIA DO CLIENTE", titulo, std::string("VALOR: ") + valor});
  gravaDTefTeste(pastaCuponsDTefTeste() + controle + "." + terminal, linhas);
  gravaLogsDTefTeste(tipo, controle);
  // The payment itself still answers 0 with receipt and logs; the noted control number makes
  // confirmacaoDTefTeste answer 11 later.
  if (valorDTefTeste("naoefetuada", "0") == "1") {
    std::ofstream f(pastaDTefTeste() + "/naofeitas.txt", std::ios::app);
    f << controle << "\n";
  }
  return 0;
}

// An administrative receipt, in the control number's file or in ULTIMO.PRN.
void comprovanteAdmDTefTeste(const std::string& arquivo, const char* titulo) {
  if (valorDTefTeste("vazio", "0") == "1") {
    gravaDTefTeste(arquivo, {});
    return;
  }
  // The literal is split after \xCD because a hex escape takes in the hex digits that follow, and
  // D and A are such digits.
  gravaDTefTeste(arquivo, {"REDE TESTE D-TEF", titulo, "OPERA\xC7\xC3O CONCLU\xCD" "DA"});
}

std::string arquivoControleDTefTeste(const std::string& controle) {
  return pastaCuponsDTefTeste() + controle + "." + valorDTefTeste("terminal", "001");
}

// Compares the number with whole lines of naofeitas.txt. Without that file the loop does not run
// and the confirmation answers 0. The file only grows here, so a number once noted keeps answering
// 11.
int confirmacaoDTefTeste(const char* funcao, const char* nsu) {
  anotaDTefTeste({funcao, nsu});
  std::ifstream f(pastaDTefTeste() + "/naofeitas.txt");
  std::string l;
  while (std::getline(f, l))
    if (l == nsu) return 11;
  return 0;
}

}  // namespace

KV_DTEF_EXPORTA int IdentificacaoAutomacaoComercial(const char* nome, const char* versao, const char* x) {
  anotaDTefTeste({"IdentificacaoAutomacaoComercial", nome, versao, x});
  return 0;
}
KV_DTEF_EXPORTA int InicializaDPOS() {
  anotaDTefTeste({"InicializaDPOS"});
  return 0;
}
KV_DTEF_EXPORTA int FinalizaDPOS() {
  anotaDTefTeste({"FinalizaDPOS"});
  return 0;
}
KV_DTEF_EXPORTA int FinalizaTransacao() {
  anotaDTefTeste({"FinalizaTransacao"});
  return 0;
}
// The payment functions differ in the ledger name, the card kind and the receipt title. Their text
// arguments become std::string and so must not be null.
KV_DTEF_EXPORTA int TransacaoCartaoCredito(const char* v, const char* c, const char* ctl) {
  return pagamentoDTefTeste("TransacaoCartaoCredito", "CCR", "CART\xC3O DE CR\xC9" "DITO", v, c, ctl);
}
KV_DTEF_EXPORTA int TransacaoCartaoDebito(const char* v, const char* c, const char* ctl) {
  return pagamentoDTefTeste("TransacaoCartaoDebito", "CDB", "CART\xC3O DE D\xC9" "BITO", v, c, ctl);
}
KV_DTEF_EXPORTA int TransacaoCartaoVoucher(const char* v, const char* c, const char* ctl) {
  return pagamentoDTefTeste("TransacaoCartaoVoucher", "CCV", "VOUCHER", v, c, ctl);
}
KV_DTEF_EXPORTA int TransacaoCartaoFrota(const char* v, const char* c, const char* ctl) {
  return pagamentoDTefTeste("TransacaoCartaoFrota", "FRT", "CART\xC3O FROTA", v, c, ctl);
}
// The last argument is accepted to match the call but neither used nor noted in the ledger;
// TransacaoCheque does the same with its last four.
KV_DTEF_EXPORTA int TransacaoQRCode(const char* v, const char* c, const char* ctl, const char*) {
  return pagamentoDTefTeste("TransacaoQRCode", "QRC", "PAGAMENTO QR CODE", v, c, ctl);
}
KV_DTEF_EXPORTA int TransacaoCheque(const char* v, const char* c, const char* ctl, const char*, const char*, const char*,
                                    const char*) {
  return pagamentoDTefTeste("TransacaoCheque", "CHQ", "CONSULTA DE CHEQUE", v, c, ctl);
}
KV_DTEF_EXPORTA int TransacaoCancelamentoPagamento(char* controle) {
  anotaDTefTeste({"TransacaoCancelamentoPagamento"});
  if (const int r = retornoDTefTeste()) return r;
  // Copies six digits and no terminator: the caller's buffer needs room for six bytes and must
  // supply its own end. The receipt goes to the file of this same number.
  std::memcpy(controle, "654321", 6);
  comprovanteAdmDTefTeste(arquivoControleDTefTeste("654321"), "CANCELAMENTO");
  return 0;
}
KV_DTEF_EXPORTA int TransacaoCancelamentoPagamentoCompleta(char* b1, char* b2, char* controle, const char* s,
                                                           const char* q) {
  // Notes whether the two buffers came in zero-filled, "vazio" if so and "?" if not. Exactly 14
  // and 8 bytes are read, so the buffers must be at least that long.
  anotaDTefTeste({"TransacaoCancelamentoPagamentoCompleta", std::string(b1, 14) == std::string(14, '\0') ? "vazio" : "?",
                  std::string(b2, 8) == std::string(8, '\0') ? "vazio" : "?", s, q});
  if (const int r = retornoDTefTeste()) return r;
  std::memcpy(controle, "87654321", 8);
  comprovanteAdmDTefTeste(arquivoControleDTefTeste("87654321"), "CANCELAMENTO QR CODE");
  return 0;
}
KV_DTEF_EXPORTA int TransacaoReimpressaoCupom() {
  anotaDTefTeste({"TransacaoReimpressaoCupom"});
  if (const int r = retornoDTefTeste()) return r;
  // With "semultimo" the call still answers 0, which gives the client a success without a receipt
  // file.
  if (valorDTefTeste("semultimo", "0") != "1") comprovanteAdmDTefTeste(pastaCuponsDTefTeste() + "ULTIMO.PRN", "REIMPRESS\xC3O");
  return 0;
}
KV_DTEF_EXPORTA int TransacaoConsultaParcelas(const char* ctl) {
  anotaDTefTeste({"TransacaoConsultaParcelas", ctl});
  if (const int r = retornoDTefTeste()) return r;
  if (valorDTefTeste("semultimo", "0") != "1")
    comprovanteAdmDTefTeste(pastaCuponsDTefTeste() + "ULTIMO.PRN", "CONSULTA DE PARCELAS");
  return 0;
}
KV_DTEF_EXPORTA int TransacaoResumoVendas(const char* ctl) {
  anotaDTefTeste({"TransacaoResumoVendas", ctl});
  if (const int r = retornoDTefTeste()) return r;
  comprovanteAdmDTefTeste(arquivoControleDTefTeste(ctl), "RESUMO DE VENDAS");
  return 0;
}
KV_DTEF_EXPORTA int TransacaoRecargaCelular(const char* a, const char* b, const char* ctl) {
  anotaDTefTeste({"TransacaoRecargaCelular", a, b, ctl});
  if (const int r = retornoDTefTeste()) return r;
  comprovanteAdmDTefTeste(arquivoControleDTefTeste(ctl), "RECARGA DE CELULAR");
  // The log's kind defaults to "CEL", which selects the top-up fields; a scripted "tipo" overrides
  // it and the log then carries the instalment type.
  gravaLogsDTefTeste("CEL", ctl);
  return 0;
}
KV_DTEF_EXPORTA int TransacaoResgatePremio(const char* cupom, const char* ctl) {
  anotaDTefTeste({"TransacaoResgatePremio", cupom, ctl});
  // Gives the scripted return alone: no receipt is written and the logs are left as they were.
  return retornoDTefTeste();
}
// Answers 0 whatever "retorno" says, and notes the name without its arguments.
KV_DTEF_EXPORTA int TransacaoPreAutorizacaoCartaoCredito(const char*, const char*, const char*) {
  anotaDTefTeste({"TransacaoPreAutorizacaoCartaoCredito"});
  return 0;
}
// The five confirmations share one rule and differ in the name they leave in the ledger, which
// shows which one the client chose.
KV_DTEF_EXPORTA int ConfirmaCartaoCredito(const char* nsu) { return confirmacaoDTefTeste("ConfirmaCartaoCredito", nsu); }
KV_DTEF_EXPORTA int ConfirmaCartaoDebito(const char* nsu) { return confirmacaoDTefTeste("ConfirmaCartaoDebito", nsu); }
KV_DTEF_EXPORTA int ConfirmaCartaoVoucher(const char* nsu) { return confirmacaoDTefTeste("ConfirmaCartaoVoucher", nsu); }
KV_DTEF_EXPORTA int ConfirmaCartaoFrota(const char* nsu) { return confirmacaoDTefTeste("ConfirmaCartaoFrota", nsu); }
KV_DTEF_EXPORTA int ConfirmaCartao(const char* nsu) { return confirmacaoDTefTeste("ConfirmaCartao", nsu); }
KV_DTEF_EXPORTA int ObtemLogUltimaTransacao(char* buffer) {
  // The buffer is input as well as output: its text on entry chooses the log, so it must be a
  // terminated string and be compared before the answer overwrites it.
  const bool estendido = std::strcmp(buffer, "LOGESTENDIDO") == 0;
  std::ifstream f(pastaDTefTeste() + (estendido ? "/ultimo_ext.log" : "/ultimo.log"));
  std::string l;
  std::getline(f, l);
  if (!l.empty() && l.back() == '\r') l.pop_back();
  l = l.substr(0, 257);
  // Copies the terminator too, so up to 258 bytes are written and the buffer must hold them. A
  // missing log gives an empty string and still the answer 0.
  std::memcpy(buffer, l.c_str(), l.size() + 1);
  return 0;
}
