// The test SiTef client library: exports the eleven functions of the SiTef client
// library with C linkage and plays scripted dialogues, so that the SiTef network
// client runs in the tests as against the network's own library.
//
// It keeps its files in the folder the environment variable KV_CLISITEF_TESTE_PASTA
// names:
//   controle.txt    the script, key=value lines read at every configuration and
//                   function start:
//                     configura=<n>       result of the configuration (0)
//                     cenario=aprovar|recusar|sem_confirmacao|reimpressao
//                     recusa=<n>          result of a refusal (-40)
//                     pinpad_mensagem=<n> result of the PIN pad message (0)
//                     pinpad_dado=<n>     result of the PIN pad reading (0)
//   livro.txt       every call and answer, one line each (texts as the bytes came)
//   transacoes.txt  the transactions: NSU, document, cents, state (pendente,
//                   confirmada, desfeita, cancelada)
//
// The dialogues (function codes as the client's defaults): 0 card sale (a menu of
// credit, debit, typed card and digital wallet; typed card number, expiry and
// security code; instalments; a yes/no; interruption points; messages; QR code;
// the field reports of an approval), 1 cheque (the cheque fields the program offers),
// 200 cancellation (amount, date and NSU the program offers), 110 administration
// (a menu; a bar code and a masked capture), 111 and 115. Continua 1 goes back to
// the previous menu, -1 cancels the function (-2).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

// Plays card-payment dialogues one command at a time, keeping the running function in a global
// record and its results in text files. Each continue call stores the answer to the last command,
// rebuilds the whole script from the answers so far and delivers the first step whose label has
// not gone out yet. A step with a negative command ends the function, and a payment ending with 0
// is written down as pending. The finish call then settles the pending lines of its document. The
// calls go configure, start, continue while the result is 10000, then finish.
#define KV_EXPORTA extern "C" __attribute__((visibility("default")))

namespace {

std::string pastaTeste() {
  const char* p = std::getenv("KV_CLISITEF_TESTE_PASTA");
  return p ? std::string(p) : std::string(".");
}
std::string arquivoTeste(const char* nome) { return pastaTeste() + "/" + nome; }

// Splits at the first '=', so a value may itself contain one, and a line without '=' is ignored.
// When a key is repeated the last line wins. An absent file gives an empty map, and so the
// defaults.
std::map<std::string, std::string> leControle() {
  std::map<std::string, std::string> r;
  std::ifstream f(arquivoTeste("controle.txt"));
  std::string l;
  while (std::getline(f, l)) {
    // A script saved with CRLF line ends would otherwise leave the '\r' inside the value, and
    // "recusar\r" would match no scenario.
    if (!l.empty() && l.back() == '\r') l.pop_back();
    const auto p = l.find('=');
    if (p != std::string::npos) r[l.substr(0, p)] = l.substr(p + 1);
  }
  return r;
}
// An absent or empty value gives the default, but text that is no number gives 0, as atoi does.
int controleInteiro(const char* chave, int padrao) {
  const auto c = leControle();
  const auto it = c.find(chave);
  return it == c.end() || it->second.empty() ? padrao : std::atoi(it->second.c_str());
}
// Unlike controleInteiro, a key present with an empty value gives the empty text and not the
// default.
std::string controleTexto(const char* chave, const char* padrao) {
  const auto c = leControle();
  const auto it = c.find(chave);
  return it == c.end() ? std::string(padrao) : it->second;
}

// Opened and closed for each line, so a test can read the log while a dialogue is still running.
// Binary mode keeps the Latin-1 bytes and the line ends exactly as written.
void registra(const std::string& linha) {
  std::ofstream f(arquivoTeste("livro.txt"), std::ios::app | std::ios::binary);
  f << linha << "\n";
}

// One line of transacoes.txt. The fields are separated by blanks there, so none of them may be
// empty or contain a blank.
struct Transacao {
  std::string nsu, documento, estado;
  long long centavos = 0;
};
// The order of the fields must match gravaTransacoes. Reading stops at the first line that does
// not parse, and an absent file gives an empty list.
std::vector<Transacao> leTransacoes() {
  std::vector<Transacao> r;
  std::ifstream f(arquivoTeste("transacoes.txt"));
  Transacao t;
  while (f >> t.nsu >> t.documento >> t.centavos >> t.estado) r.push_back(t);
  return r;
}
void gravaTransacoes(const std::vector<Transacao>& l) {
  std::ofstream f(arquivoTeste("transacoes.txt"), std::ios::trunc);
  for (const auto& t : l) f << t.nsu << ' ' << t.documento << ' ' << t.centavos << ' ' << t.estado << "\n";
}

// The SiTef NSU or the host's (field 134: "H" and the SiTef NSU).
bool mesmaTransacao(const Transacao& t, const std::string& nsu) { return !nsu.empty() && (t.nsu == nsu || "H" + t.nsu == nsu); }

// Reads the digits and skips the separators, so "1.234,56" gives 123456. The text needs its two
// decimals: "10" means ten cents, not ten reais.
long long centavosDeTexto(const std::string& v) {
  long long c = 0;
  for (char ch : v)
    if (ch >= '0' && ch <= '9') c = c * 10 + (ch - '0');
  return c;
}
// Formats cents the Brazilian way: 123456 gives "1.234,56" and 5 gives "0,05".
std::string textoDeCentavos(long long c) {
  const std::string inteiro = std::to_string(c / 100);
  std::string i;
  for (size_t p = 0; p < inteiro.size(); ++p) {
    // A dot goes in when the digits still to come are a multiple of three: in "1234" that is
    // before the '2', with three left.
    if (p > 0 && (inteiro.size() - p) % 3 == 0) i += '.';
    i += inteiro[p];
  }
  char d[4];
  std::snprintf(d, sizeof d, "%02lld", c % 100);
  i += ',';
  i += d;
  return i;
}

// One command of a dialogue; cmd -1 ends it with the result in tipo.
struct Passo {
  // Identifies the step from one rebuild of the script to the next, and is the key of its answer.
  // It must be unique within a script, since a second step with the same label would count as
  // delivered and be skipped.
  std::string rotulo;
  int cmd = 0, tipo = 0, minimo = 0, maximo = 0;
  std::string texto;
};

struct Funcao {
  bool ativa = false;
  int modalidade = 0;
  long long centavos = 0;
  std::string documento, data, hora, restricoes, cenario;
  // Answers by step label. Steps that ask for nothing get an empty text, so being present here
  // means answered, whatever the value.
  std::map<std::string, std::string> respostas;
  // Labels already sent, in order. The last one is the step that the next continue call answers.
  std::vector<std::string> entregues;
  // The script as it stood at the last delivery, needed to look up the command of the step being
  // answered.
  std::vector<Passo> ultimoRoteiro;
};
// One function runs at a time. After its end the data stay here until the next start replaces
// them.
Funcao funcaoAtual;
int configurada = 0;

std::string resposta(const Funcao& f, const char* rotulo) {
  const auto it = f.respostas.find(rotulo);
  return it == f.respostas.end() ? std::string() : it->second;
}
// Tells an empty answer from none at all, which resposta cannot do.
bool respondido(const Funcao& f, const char* rotulo) { return f.respostas.count(rotulo) > 0; }

// Numbers follow the count of recorded transactions: with two lines in the file the next NSU is
// 700102. The number stays the same until a line is added.
std::string proximoNSU() {
  const auto l = leTransacoes();
  return std::to_string(700100 + l.size());
}

// The field reports of an approved transaction.
void relatoAprovacao(std::vector<Passo>& p, const Funcao& f, const std::string& modalidade, const std::string& bandeira,
                     const std::string& titulo) {
  // The transaction is not in the file yet, so each rebuild of the script reports the same NSU,
  // and terminaFuncao records that same one.
  const std::string nsu = proximoNSU();
  // Each report has a label of its own (a field may be reported more than once).
  auto campo = [&](int tipo, const std::string& valor) {
    p.push_back({"campo" + std::to_string(tipo) + "_" + std::to_string(p.size()), 0, tipo, 0, 0, valor});
  };
  // The texts are Latin-1 bytes. The literals are split after an escape such as \xE9 because a
  // following 'd' or 'b' is a hex digit and would be read as part of it.
  std::string via = titulo + "\n" + "Comprovante de cr\xE9" "dito/d\xE9" "bito\n" + "VALOR: R$ " + textoDeCentavos(f.centavos) +
                    "\n" + "DOC: " + f.documento + "\n" + "NSU: " + nsu + "\n";
  campo(133, nsu);
  campo(100, modalidade);
  campo(101, bandeira == "MASTERCARD" ? "D\xC9" "BITO" : "CR\xC9" "DITO");
  campo(105, f.data + f.hora);
  campo(121, "CUPOM ESTABELECIMENTO\n" + via);
  campo(122, "CUPOM CLIENTE\n" + via);
  campo(131, "00001");
  campo(132, bandeira);
  campo(134, "H" + nsu);
  campo(135, "A1B2C3");
  campo(136, "411111******1111");
  campo(156, "REDE TESTE");
  campo(157, "000000000000001");
  campo(158, "00005");
  campo(950, "01027058000191");
  campo(951, "01");
  campo(952, "A1B2C3");
  campo(953, "00001");
  campo(1190, "1111");
  // Reported when the card number was typed (menu answer 3).
  if (resposta(f, "forma") == "3") campo(29, "1");
  if (resposta(f, "tipo_parcelamento") == "2") {
    campo(505, resposta(f, "parcelas"));
    // One report per instalment, twelve at most: "3" gives field 505 with 3 and then field 141
    // three times. The position in the label keeps the repeated ones apart.
    for (int i = 0; i < std::atoi(resposta(f, "parcelas").c_str()) && i < 12; ++i) campo(141, "parcela");
  }
  // Both scenarios are approvals that carry one extra field; the rest of the dialogue does not
  // change.
  if (f.cenario == "sem_confirmacao") campo(56, "1");
  if (f.cenario == "reimpressao") campo(110, "1");
}

// Builds the sale as far as the answers allow. At an open choice the script simply stops, and the
// next rebuild, with the answer in hand, continues from there with the same labels before it.
std::vector<Passo> roteiroVenda(const Funcao& f) {
  std::vector<Passo> p;
  p.push_back({"titulo", 4, 0, 0, 0, "Venda com cart\xE3o"});
  p.push_back({"msg_insira", 1, 5005, 0, 0, "Insira ou passe@o cart\xE3o"});
  p.push_back({"forma", 21, 0, 0, 0, "1:Cr\xE9" "dito;2:D\xE9" "bito;3:Cart\xE3o digitado;4:Carteira digital;"});
  if (!respondido(f, "forma")) return p;
  const std::string forma = resposta(f, "forma");
  if (forma == "3") {
    p.push_back({"numero_cartao", 30, 512, 13, 19, "Digite o n\xFAmero do cart\xE3o"});
    p.push_back({"validade", 30, 513, 4, 4, "Validade do cart\xE3o (MMAA)"});
    p.push_back({"codigo_seguranca", 30, 514, 3, 4, "C\xF3" "digo de seguran\xE7" "a"});
  } else if (forma == "4") {
    p.push_back({"qrcode", 50, 0, 0, 0, "QRCODE-PAGAMENTO-" + f.documento});
    // The three waits need different labels, or the second and third would be taken as delivered.
    for (int i = 1; i <= 3; ++i) p.push_back({"espera52_" + std::to_string(i), 52, 0, 0, 0, ""});
    p.push_back({"qrcode_fim", 51, 0, 0, 0, ""});
    p.push_back({"campo106", 0, 106, 0, 0, "CARTEIRA01"});
    p.push_back({"msg_carteira", 3, 0, 0, 0, "Pagamento recebido"});
    p.push_back({"campo107", 0, 107, 0, 0, "Carteira Teste"});
  } else if (forma != "1" && forma != "2") {
    // An answer outside the four options, the empty one included, ends the function with -41.
    p.push_back({"fim_forma", -1, -41, 0, 0, ""});
    return p;
  }
  // A typed card counts as credit, so it gets the instalment menu too; debit and wallet go
  // straight to the confirmation.
  const bool credito = forma == "1" || forma == "3";
  if (credito) {
    p.push_back({"tipo_parcelamento", 21, 0, 0, 0, "1:\xC0 vista;2:Parcelado pelo estabelecimento"});
    if (!respondido(f, "tipo_parcelamento")) return p;
    if (resposta(f, "tipo_parcelamento") == "2")
      p.push_back({"parcelas", 30, 505, 1, 2, "N\xFAmero de parcelas"});
  }
  p.push_back({"confirma_valor", 20, 0, 0, 0, "Confirma o valor R$ " + textoDeCentavos(f.centavos) + " ?"});
  if (!respondido(f, "confirma_valor")) return p;
  // The answer "0" means yes. Anything else ends with -2, the same result as a cancellation by the
  // program.
  if (resposta(f, "confirma_valor") != "0") {
    p.push_back({"fim_nao_confirmado", -1, -2, 0, 0, ""});
    return p;
  }
  p.push_back({"senha23", 23, 0, 0, 0, ""});
  p.push_back({"msg_senha", 2, 0, 0, 0, "Digite a senha"});
  p.push_back({"remove_msgs", 13, 0, 0, 0, ""});
  p.push_back({"msg_aguarde", 3, 0, 0, 0, "Aguarde, transa\xE7\xE3o em andamento"});
  if (f.cenario == "recusar") {
    p.push_back({"msg_negada", 22, 0, 0, 0, "Transa\xE7\xE3o negada"});
    // The scripted result must not be 0, because terminaFuncao would record the refused sale as a
    // pending payment.
    p.push_back({"fim_recusa", -1, controleInteiro("recusa", -40), 0, 0, ""});
    return p;
  }
  const std::string tipoParc = resposta(f, "tipo_parcelamento");
  // Credit at sight gives "0200", credit in instalments "0202", debit "0100" and wallet "0300".
  const std::string modalidade = !credito ? (forma == "4" ? "0300" : "0100") : tipoParc == "2" ? "0202" : "0200";
  relatoAprovacao(p, f, modalidade, credito ? "VISA" : "MASTERCARD", "VENDA");
  p.push_back({"fim", -1, 0, 0, 0, ""});
  return p;
}

std::vector<Passo> roteiroCheque(const Funcao& f) {
  std::vector<Passo> p;
  p.push_back({"titulo", 4, 0, 0, 0, "Consulta de cheque"});
  p.push_back({"cheque517", 30, 517, 1, 40, "Dados do cheque"});
  p.push_back({"tipo_pessoa", 30, 501, 1, 1, "Tipo de pessoa"});
  p.push_back({"documento_pessoa", 30, 502, 11, 14, "CPF/CNPJ"});
  if (!respondido(f, "documento_pessoa")) return p;
  const std::string c517 = resposta(f, "cheque517");
  // A cheque text of fewer than two characters is refused before any field is reported.
  if (c517.size() < 2) {
    p.push_back({"fim_cheque", -1, -41, 0, 0, ""});
    return p;
  }
  relatoAprovacao(p, f, "0000", "CHEQUE", "CHEQUE");
  // Counting from zero, positions 5 to 7 go to field 626, 8 to 11 to field 627 and 13 to 22 to
  // field 629. The length test keeps substr inside the text.
  if (c517.rfind("0:", 0) == 0 && c517.size() >= 31) {
    p.push_back({"campo626", 0, 626, 0, 0, c517.substr(5, 3)});
    p.push_back({"campo627", 0, 627, 0, 0, c517.substr(8, 4)});
    p.push_back({"campo629", 0, 629, 0, 0, c517.substr(13, 10)});
  }
  p.push_back({"fim", -1, 0, 0, 0, ""});
  return p;
}

std::vector<Passo> roteiroCancelamento(const Funcao& f) {
  std::vector<Passo> p;
  p.push_back({"titulo", 4, 0, 0, 0, "Cancelamento"});
  p.push_back({"valor146", 34, 146, 1, 12, "Valor da transa\xE7\xE3o"});
  p.push_back({"valor147", 34, 147, 1, 12, "Valor a cancelar"});
  p.push_back({"data515", 30, 515, 8, 8, "Data da transa\xE7\xE3o (DDMMAAAA)"});
  p.push_back({"nsu516", 30, 516, 1, 12, "NSU da transa\xE7\xE3o"});
  if (!respondido(f, "nsu516")) return p;
  const std::string nsu = resposta(f, "nsu516");
  auto l = leTransacoes();
  bool achou = false;
  // Pending, undone and already cancelled transactions are not accepted. This runs again on each
  // rebuild, so the original must remain "confirmada" until terminaFuncao changes it; an earlier
  // change would break off the field reports with -41.
  for (const auto& t : l)
    if (mesmaTransacao(t, nsu) && t.estado == "confirmada") achou = true;
  if (!achou) {
    p.push_back({"fim_nao_achou", -1, -41, 0, 0, ""});
    return p;
  }
  // The copy lets the receipts show the amount answered in the dialogue: "10,00" prints as R$
  // 10,00, whatever amount the function was started with.
  Funcao g = f;
  g.centavos = centavosDeTexto(resposta(f, "valor146"));
  relatoAprovacao(p, g, "0000", "CANCELAMENTO", "CANCELAMENTO");
  p.push_back({"fim", -1, 0, 0, 0, ""});
  return p;
}

std::vector<Passo> roteiroAdministrativo(const Funcao& f) {
  std::vector<Passo> p;
  p.push_back({"menu_adm", 21, 0, 0, 0, "1:Teste de comunica\xE7\xE3o;2:Pagamento de conta"});
  if (!respondido(f, "menu_adm")) return p;
  // Answer 2 adds two captures before the message. Every other answer goes directly to the message
  // and the receipt.
  if (resposta(f, "menu_adm") == "2") {
    p.push_back({"barras", 35, 0, 44, 48, "Leia o c\xF3" "digo de barras"});
    p.push_back({"telefone", 41, 0, 10, 11, "Telefone (xx) xxxxx-xxxx"});
  }
  p.push_back({"msg_adm", 1, 0, 0, 0, "Comunica\xE7\xE3o OK"});
  p.push_back({"campo121", 0, 121, 0, 0, "TESTE DE COMUNICACAO\nSITEF OK\n"});
  p.push_back({"fim", -1, 0, 0, 0, ""});
  return p;
}

std::vector<Passo> roteiro(const Funcao& f) {
  switch (f.modalidade) {
    case 0: return roteiroVenda(f);
    case 1: return roteiroCheque(f);
    case 200: return roteiroCancelamento(f);
    case 110: return roteiroAdministrativo(f);
    // Modalities without a dialogue of their own, 111 and 115 among them, show one message and end
    // with 0.
    default: return {{"msg", 1, 0, 0, 0, "SiTef ativo"}, {"fim", -1, 0, 0, 0, ""}};
  }
}

// The pointer goes into the given list, so it must not be used after that list is rebuilt.
const Passo* passoPorRotulo(const std::vector<Passo>& l, const std::string& r) {
  for (const auto& p : l)
    if (p.rotulo == r) return &p;
  return nullptr;
}

// The end of a function: an approval of a payment is recorded as pending.
int terminaFuncao(int resultado) {
  Funcao& f = funcaoAtual;
  // From here on a further continue call gets -9 until a new function starts.
  f.ativa = false;
  registra("FIM " + std::to_string(resultado));
  // A refusal or cancellation leaves the transaction file untouched.
  if (resultado != 0) return resultado;
  auto l = leTransacoes();
  if (f.modalidade == 0 || f.modalidade == 1) {
    // An empty document is stored as "-", because an empty field would shift the columns when the
    // line is read back.
    l.push_back({proximoNSU(), f.documento.empty() ? "-" : f.documento, "pendente", f.centavos});
    registra("TRANSACAO " + l.back().nsu + " " + l.back().documento + " " + std::to_string(f.centavos));
  } else if (f.modalidade == 200) {
    for (auto& t : l)
      if (mesmaTransacao(t, resposta(f, "nsu516")) && t.estado == "confirmada") {
        t.estado = "cancelada";
        registra("CANCELADA " + t.nsu);
      }
  }
  gravaTransacoes(l);
  return 0;
}

}  // namespace

KV_EXPORTA int ConfiguraIntSiTefInterativoEx(const char* EnderecoIP, const char* CodigoLoja,
                                             const char* NumeroTerminal, short Reservado,
                                             const char* ParametrosAdicionais) {
  const int r = controleInteiro("configura", 0);
  registra(std::string("CONFIGURA ip=") + EnderecoIP + " loja=" + CodigoLoja + " terminal=" + NumeroTerminal +
           " reservado=" + std::to_string(Reservado) + " parametros=" + ParametrosAdicionais +
           " resultado=" + std::to_string(r));
  // A failed configuration also withdraws an earlier good one, so the next start is refused with
  // -1.
  configurada = r == 0;
  return r;
}

KV_EXPORTA int IniciaFuncaoSiTefInterativo(int Modalidade, const char* Valor, const char* CupomFiscal,
                                           const char* DataFiscal, const char* HoraFiscal, const char* Operador,
                                           const char* Restricoes) {
  registra("INICIA modalidade=" + std::to_string(Modalidade) + " valor=" + Valor + " documento=" + CupomFiscal +
           " data=" + DataFiscal + " hora=" + HoraFiscal + " operador=" + Operador + " restricoes=" + Restricoes);
  if (!configurada) return -1;
  // The old labels and answers must go: a second sale uses the same labels, and its steps would
  // all count as delivered.
  funcaoAtual = Funcao{};
  Funcao& f = funcaoAtual;
  f.ativa = true;
  f.modalidade = Modalidade;
  f.centavos = centavosDeTexto(Valor);
  f.documento = CupomFiscal;
  f.data = DataFiscal;
  f.hora = HoraFiscal;
  f.restricoes = Restricoes;
  // Read once per function, so changing the scenario in the middle of a dialogue has no effect on
  // it.
  f.cenario = controleTexto("cenario", "aprovar");
  return 10000;
}

KV_EXPORTA int ContinuaFuncaoSiTefInterativo(short* ProximoComando, int* TipoCampo, short* TamanhoMinimo,
                                             short* TamanhoMaximo, char* Buffer, int TamanhoBuffer, int Continua) {
  Funcao& f = funcaoAtual;
  if (!f.ativa) return -9;
  // Buffer carries the answer in and the next text out, so it is copied before being overwritten.
  const std::string recebido(Buffer);
  // On the first call nothing has been delivered yet, so Continua and the buffer are not treated
  // as an answer.
  if (!f.entregues.empty()) {
    const std::string ultimo = f.entregues.back();
    const Passo* p = passoPorRotulo(f.ultimoRoteiro, ultimo);
    registra("CONTINUA " + ultimo + " cmd=" + std::to_string(p ? p->cmd : 0) + " tipo=" +
             std::to_string(p ? p->tipo : 0) + " continua=" + std::to_string(Continua) + " buffer=" + recebido);
    if (Continua == -1) return terminaFuncao(-2);
    if (Continua == 1) {
      // Back to the menu before the last command (the last menu itself when it was
      // the first one).
      int menu = -1;
      // The search starts before the last step. Going back from "parcelas" finds
      // "tipo_parcelamento", and going back from that one finds "forma".
      for (int i = int(f.entregues.size()) - 2; i >= 0; --i) {
        const Passo* q = passoPorRotulo(f.ultimoRoteiro, f.entregues[size_t(i)]);
        if (q && q->cmd == 21) {
          menu = i;
          break;
        }
      }
      if (menu < 0) {
        for (int i = 0; i < int(f.entregues.size()); ++i) {
          const Passo* q = passoPorRotulo(f.ultimoRoteiro, f.entregues[size_t(i)]);
          if (q && q->cmd == 21) {
            menu = i;
            break;
          }
        }
      }
      if (menu >= 0) {
        // The menu and what came after it lose both their answers and their delivered mark, so the
        // menu is the next step sent. In a dialogue without a menu, nothing is undone and the
        // script goes on.
        for (size_t i = size_t(menu); i < f.entregues.size(); ++i) f.respostas.erase(f.entregues[i]);
        f.entregues.resize(size_t(menu));
      }
    } else if (p && (p->cmd == 20 || p->cmd == 21 || (p->cmd >= 30 && p->cmd <= 41))) {
      // Commands 20, 21 and 30 to 41 ask for data, so the buffer is their answer.
      f.respostas[ultimo] = recebido;
    } else {
      // For a message or field report the buffer may still hold the delivered text, so only the
      // fact that it was acknowledged is kept.
      f.respostas[ultimo] = std::string();
    }
  }
  f.ultimoRoteiro = roteiro(f);
  for (const Passo& p : f.ultimoRoteiro) {
    bool jaEntregue = false;
    for (const auto& e : f.entregues)
      if (e == p.rotulo) jaEntregue = true;
    if (jaEntregue) continue;
    // The end step is not delivered; its tipo becomes the result of the function.
    if (p.cmd < 0) return terminaFuncao(p.tipo);
    f.entregues.push_back(p.rotulo);
    *ProximoComando = short(p.cmd);
    *TipoCampo = p.tipo;
    *TamanhoMinimo = short(p.minimo);
    *TamanhoMaximo = short(p.maximo);
    // One byte is kept for the terminator: a buffer of 20 takes at most 19 characters of the text.
    const size_t n = std::min(p.texto.size(), size_t(TamanhoBuffer > 0 ? TamanhoBuffer - 1 : 0));
    std::memcpy(Buffer, p.texto.data(), n);
    Buffer[n] = '\0';
    return 10000;
  }
  // Reached when the script stops at an open choice whose step has already been sent, for example
  // after going back from the NSU question of a cancellation, which has no menu.
  return terminaFuncao(-12);
}

KV_EXPORTA void FinalizaFuncaoSiTefInterativo(short Confirma, const char* CupomFiscal, const char* DataFiscal,
                                              const char* HoraFiscal, const char* ParamAdic) {
  const std::string documento = CupomFiscal;
  registra("FINALIZA confirma=" + std::to_string(Confirma) + " documento=" + documento + " data=" + DataFiscal +
           " hora=" + HoraFiscal + " param=" + ParamAdic);
  auto l = leTransacoes();
  for (auto& t : l) {
    // One call settles every pending line of the document, as when a sale was paid with several
    // cards. The date and the time are logged but not compared, and lines already settled keep
    // their state.
    if (t.estado != "pendente" || t.documento != (documento.empty() ? "-" : documento)) continue;
    t.estado = Confirma ? "confirmada" : "desfeita";
    registra((Confirma ? "CONFIRMADA " : "DESFEITA ") + t.nsu);
  }
  gravaTransacoes(l);
}

KV_EXPORTA int EscreveMensagemPermanentePinPad(const char* Mensagem) {
  registra(std::string("MENSAGEM_PINPAD ") + Mensagem);
  return controleInteiro("pinpad_mensagem", 0);
}

KV_EXPORTA int ObtemDadoPinPadDiretoEx(const char* ChaveAcesso, const char* Identificador, const char* Entrada,
                                       char* Saida) {
  const std::string e = Entrada;
  registra("PINPAD_DADO tamanho=" + std::to_string(e.size()) + " entrada=" + e);
  const int r = controleInteiro("pinpad_dado", 0);
  if (r != 0) return r;
  std::string dado;
  // An entry that starts with "02" takes this answer even if it also contains "CPF". In the other
  // two answers the first four digits give the length: "0011" and then eleven digits.
  if (e.rfind("02", 0) == 0) dado = "001412345678XX000195";
  else if (e.find("CPF") != std::string::npos) dado = "001112345678909";
  else dado = "001111987654321";
  // Copies the terminator along with the data, and at most 23 bytes, so Saida must have room for
  // the answer and its terminator.
  std::memcpy(Saida, dado.c_str(), std::min<size_t>(dado.size() + 1, 23));
  return 0;
}

// Fixed answer: the pending lines of transacoes.txt are not counted here.
KV_EXPORTA int ObtemQuantidadeTransacoesPendentes(const char*, const char*) { return 0; }
KV_EXPORTA int ValidaCampoCodigoEmBarras(const char*, short*) { return 0; }
KV_EXPORTA int EnviaRecebeSiTefDireto(short, short, short, const char*, short, char*, short, short*, short, short,
                                      short, const char*, const char*, const char*, const char*) {
  return 0;
}
KV_EXPORTA int VerificaPresencaPinPad() { return 1; }
#ifndef KV_CLISITEF_SEM_LE_DIGITO
// A build with KV_CLISITEF_SEM_LE_DIGITO does not export this name, so looking it up in the
// library fails.
KV_EXPORTA int LeDigitoPinPad(const char*, char*) { return 0; }
#endif
