#pragma once
// The TEF exchange file and the response record. Every card gateway talks with the
// program in one key/value format ("001-000 = 123"); requests are written in it,
// responses are read from it, and a copy of each unsettled response is kept in it so
// that a transaction left half-way can be settled after a restart.
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

#include "platform/KvAbort.h"
#include "platform/KvCurrency.h"

// Failures of the TEF layer: texts for the operator.
class EKvTEFErro : public EKvErro {
public:
  using EKvErro::EKvErro;
};
class EKvTEFArquivo : public EKvTEFErro {
public:
  using EKvTEFErro::EKvTEFErro;
};

// An exchange file written whole (readable by the program's user only, synced to
// disk): a write that fails raises EKvTEFArquivo naming the file, before any
// gateway is told to read it.
void GravaArquivoTef(const QString& NomeArquivo, const QByteArray& Dados);
// Hands a request written aside (Temporario) to the gateway under its name
// (Requisicao): a rename that fails (the gateway's folder gone, a file in the
// way) raises EKvTEFArquivo naming both, before anything waits for an answer
// to a request the gateway never got.
void EntregaArquivoTef(const QString& Temporario, const QString& Requisicao);

// Money in whole cents and back (the exchange files carry two implied decimals).
qint64 CentavosTef(Currency Valor);
Currency MoedaDeCentavosTef(qint64 Centavos);
// Money rounded to cents as text with two decimals and the given decimal point,
// no thousands: 1.005 -> "1.01", -2.5 -> "-2.50". What a gateway, a log or the
// component's own reading (the subtotal read back as a number) takes.
QString TextoValorTef(Currency Valor, QChar Separador = QLatin1Char('.'));

// The value encodings of the exchange file.
namespace kvtef {
QString MoedaParaTexto(Currency Valor);     // 1.50 -> "150", 0.05 -> "005", 0 -> ""
QString InteiroParaTexto(qint64 Valor);    // 0 -> ""
// A whole-number field of a peer's answer: digits (a leading "-" or "+" allowed,
// blanks around); an empty field, one the peer leaves out, is 0; none for
// anything else ("12A", "1.5"), which is no number and never read as 0.
std::optional<qint64> InteiroDoCampo(const QString& Texto);
QString DataParaTexto(const QDate& Data);  // DDMMYYYY; invalid -> ""
QDate TextoParaData(const QString& Texto);  // DDMMYYYY or DDMMYY (century of today)
QString HoraParaTexto(const QTime& Hora);  // HHNNSS
QTime TextoParaHora(const QString& Texto);
QDateTime TextoParaMomentoCurto(const QString& Texto);  // DDMMhhnnss, year of today
QDateTime TextoParaMomentoLongo(const QString& Texto);  // YYYYMMDDhhnnss
// Every byte below 32 or from 128 up as "\x" and two capital hexadecimal digits.
QString Escapa(const QByteArray& Bytes);
QByteArray Desescapa(const QString& Texto);
// A gateway's file named as on Windows ("C:\\TEF_DIAL\\req\\intpos.001") or under
// the root ("TEF_DIAL/req/intpos.001"), as a path of this system under the TEF
// root folder: the drive dropped, "." and ".." passed over (never above the
// root), each folder or file that exists found without regard to case.
QString CaminhoTef(const QString& Raiz, const QString& Caminho);
// A file a gateway wrote (its answer, a receipt, a copy kept of them) read whole:
// it holds a few lines, and one beyond LimiteArquivoTef is no answer of a gateway
// and is not read. EKvTEFArquivo when it cannot be opened or is larger.
constexpr qint64 LimiteArquivoTef = 4 * 1024 * 1024;
QByteArray LeArquivoTef(const QString& NomeArquivo);
}  // namespace kvtef

// The key of a line: at least three digits, a dash, three digits ("001-000").
QString FormatarChaveTef(int Identificacao, int Sequencia);

// One line of an exchange file, parsed.
struct TKvTEFLinha {
  int Identificacao = 0;
  int Sequencia = 0;
  QString Informacao;
  void DefineLinha(const QString& Linha);
  QString Linha() const;
};

// The exchange file: its lines sorted by key, at most one per key.
class TKvTEFArquivo {
public:
  void GravaInformacao(int Identificacao, int Sequencia, const QString& Valor);
  // The value of the line; one blank when the line is missing.
  QString LeInformacao(int Identificacao, int Sequencia) const;
  int IndiceLinha(int Identificacao, int Sequencia) const;
  void Clear() {
    linhas_.clear();
    LimpaIrregularidades();
  }
  int Count() const { return linhas_.size(); }
  QString Linha(int i) const { return linhas_.value(i); }
  const QStringList& Linhas() const { return linhas_; }
  // Takes the lines as they stand (sorted again, one per key).
  void DefineLinhas(const QStringList& Linhas);
  // The lines, CR LF each, in key order with the end mark 999-999 last.
  QString Texto() const;
  // Raises EKvTEFArquivo "Arquivo: %s não encontrado" when the file is missing.
  // A field the file gives twice ("003-000 = 10000", then "003-000 = 1") or a
  // line after its end mark 999-999 is noted in Irregularidades, naming the
  // lines: the file is then no answer to take (which value the gateway meant
  // cannot be told, and what follows the end belongs to no answer, so it is
  // not taken among the lines).
  void LerArquivo(const QString& NomeArquivo);
  // What makes the lines read no sound answer ("campo repetido [...] [...]"),
  // empty for a sound file; kept with the lines when they are copied.
  const QStringList& Irregularidades() const { return irregularidades_; }
  // The keys (number, sequence) the file gave more than once.
  const QList<std::pair<int, int>>& ChavesRepetidas() const { return repetidas_; }
  void AnotaIrregularidade(const QString& Texto) {
    if (!irregularidades_.contains(Texto)) irregularidades_ << Texto;
  }
  void LimpaIrregularidades() {
    irregularidades_.clear();
    repetidas_.clear();
  }
  // Writes the lines (CR LF each) replacing the file whole, readable by the
  // program's user only (card data), synced to disk; a write that fails (a full
  // disk, a missing folder) raises EKvTEFArquivo naming the file and leaves the
  // old one as it was. An empty list leaves an existing file as it is.
  void GravarArquivo(const QString& NomeArquivo, bool Descarregar = false) const;

private:
  QStringList linhas_;
  QStringList irregularidades_;
  QList<std::pair<int, int>> repetidas_;
};

struct TKvTEFRespParcela {
  QDate Vencimento;
  Currency ValorParcela;
  QString NSUParcela;
};

// A correspondent-banking entry of a response (bills paid at the till).
struct TKvTEFRespCB {
  QDate DataVencimento, DataPagamento;
  Currency ValorPago, ValorOriginal, Acrescimo, Abatimento;
  QString Texto1, Texto2, Texto3;
  int TipoDocumento = 0;
};
struct TKvTEFRespCorrespondentesBancarios : std::vector<TKvTEFRespCB> {
  Currency Total1, Total2;
};

// What the fiscal document takes of a card transaction.
struct TKvTEFRespNFCeSAT {
  QString CodigoCredenciadora, AutorizacaoCartao, Bandeira, CNPJCredenciadora, NomePortador, ValidadeCartao,
      UltimosDigitos;
};

enum TKvTEFDTipo {
  gpNenhum, gpTefDial, gpTefDisc, gpHiperTef, gpCliSiTef, gpTefGpu, gpVeSPague, gpBanese, gpTefAuttar, gpGoodCard,
  gpFoxWin, gpCliDTEF, gpPetrocard, gpCrediShop, gpTicketCar, gpConvCard, gpCappta, gpPayGo, gpPayGoWeb
};
QString NomeTipoTef(TKvTEFDTipo Tipo);  // "gpTefDial" ...
constexpr int QuantidadeTiposTef = gpPayGoWeb + 1;

// The response record: the exchange file's lines and the fields read from them.
// Its descendants read the lines of their own network.
class TKvTEFResp {
public:
  virtual ~TKvTEFResp() = default;
  TKvTEFArquivo Conteudo;

  QString Cabecalho;
  int IdRequisicao = 0;
  QString DocumentoVinculado;
  Currency Valor;
  int Moeda = 0;
  QString CMC7;
  QChar TipoPessoa = QLatin1Char(' ');
  QString DocumentoPessoa;
  QDate DataCheque;
  QString Status, Rede, NumeroCartao;
  int TipoTransacao = 0;
  QString NSU, CodigoAutorizacao;
  qint64 Lote = 0;
  QDateTime DataHoraHost, DataHoraLocal;
  int TipoParcelamento = 0, QuantidadeParcelas = 0;
  std::vector<TKvTEFRespParcela> Parcelas;
  QDateTime DataHoraComprovante;
  QDate DataPreDatado;
  QString NSUCancelado;
  QDateTime DataHoraCancelada;
  QString Finalizacao;
  int QuantidadeLinhas = 0;
  QStringList ComprovanteVia1, ComprovanteVia2;
  QString TextoOperador, TextoCliente, Autenticacao;
  QString Banco, Agencia, AgenciaDigito, Conta, ContaDigito, NumeroCheque, ChequeDigito;
  QString Administradora, CodigoInstituicao, NomeBandeira, RegistroFinal;
  bool ConfirmacaoEnviada = false;
  // The copy was already handed to the till (its payment registered) at a start
  // whose removal of the copy failed: a later start only removes it.
  bool EntregueAoCaixa = false;
  QString ArqCopia, ArqRespGP;
  bool ViaClienteReduzida = false;
  QString Terminal, Estabelecimento;
  bool Aprovada = false, Confirmar = false, Debito = false, Credito = false, Digitado = false;
  int ModalidadeParcelamento = 0, FormaOperacao = 0;
  Currency ValorOriginal, Saque, Desconto, TaxaServico;
  // The down payment and its date, the due date; a mobile top-up; the further
  // identifiers the library clients fill from their own codes.
  Currency ValorEntrada;
  QDate DataEntrada, DataVencimento;
  Currency ValorRecarga;
  QString OperadoraCelular, NomeOperadoraCelular, TelefoneRecarga;
  QString ModalidadePagto, ModalidadeDescrita, ModalidadeExtenso, CodigoRede, IdCarteiraDigital, NomeCarteiraDigital,
      QRCode, ReferenciaExterna, NSUTef;
  TKvTEFRespCorrespondentesBancarios CorrespondentesBancarios;
  TKvTEFRespNFCeSAT NFCeSAT;

  // The keys and texts ("014-000 = 12A") of the fields that had to be whole numbers or
  // amounts in cents and were not: such an answer is no approval, whatever its status says.
  QStringList CamposNaoNumericos;
  // The fields whose number lies beyond what they can hold, with the bounds
  // ("028-000 = 2147483647 (de 0 a 5)"): a count of lines or instalments beyond what
  // the answer holds, or below 0; a number too big for its field. No approval either.
  QStringList CamposForaDoLimite;
  // A whole-number field of the answer: its number, 0 when the peer left it
  // empty; what is no number counts 0 and its key is kept above.
  qint64 CampoInteiro(const QString& Valor, int Identificacao, int Sequencia);
  qint64 CampoInteiro(const TKvTEFLinha& Linha) {
    return CampoInteiro(Linha.Informacao, Linha.Identificacao, Linha.Sequencia);
  }
  qint64 CampoInteiro(int Identificacao, int Sequencia) {
    return CampoInteiro(LeInformacao(Identificacao, Sequencia), Identificacao, Sequencia);
  }
  qint64 CampoInteiro(const QString& Valor, const QString& Chave);
  // The same, for a field kept in an int: a number beyond an int counts 0 and its
  // key is kept in CamposForaDoLimite (4294967298 is never read as 2).
  int CampoInteiro32(const QString& Valor, const QString& Chave);
  int CampoInteiro32(const QString& Valor, int Identificacao, int Sequencia) {
    return CampoInteiro32(Valor, FormatarChaveTef(Identificacao, Sequencia));
  }
  int CampoInteiro32(const TKvTEFLinha& Linha) {
    return CampoInteiro32(Linha.Informacao, Linha.Identificacao, Linha.Sequencia);
  }
  // A count the answer gives of what follows it (receipt lines, instalments): a
  // whole number from 0 to Limite; one outside counts 0 and its key is kept in
  // CamposForaDoLimite, one that is no number counts 0 and is kept above.
  int CampoContagem(const QString& Valor, const QString& Chave, int Limite);
  int CampoContagem(const QString& Valor, int Identificacao, int Sequencia, int Limite) {
    return CampoContagem(Valor, FormatarChaveTef(Identificacao, Sequencia), Limite);
  }
  int CampoContagem(const TKvTEFLinha& Linha, int Limite) {
    return CampoContagem(Linha.Informacao, Linha.Identificacao, Linha.Sequencia, Limite);
  }
  // Notes a field that is no number of its form (in CamposNaoNumericos), or a
  // number of the field outside its bounds (in CamposForaDoLimite).
  void AnotaNaoNumerico(const QString& Chave, const QString& Valor);
  void AnotaForaDoLimite(const QString& Chave, const QString& Valor, qint64 Minimo, qint64 Maximo);
  // The most lines a count of the answer may announce: no more than the lines the
  // answer holds, and never beyond 999 (a line's sequence has three digits).
  int LimiteDeLinhas() const { return Conteudo.Count() < 999 ? Conteudo.Count() : 999; }
  // The most instalments an answer may give (two digits in every network).
  static constexpr int MaximoParcelasTef = 99;
  // An amount field in cents, in the exchange files' form: digits only, blanks
  // around ("1050", "005"); empty is 0. Anything else ("10,5", "10.50", "1.000,5",
  // "-5", "10A") is no amount of the form: it counts 0 and its key is kept in
  // CamposNaoNumericos, so it is never read ten or a hundred times smaller.
  qint64 CampoCentavos(const QString& Valor, int Identificacao, int Sequencia);
  // The same amount field as money.
  Currency CampoMoeda(const QString& Valor, int Identificacao, int Sequencia) {
    return MoedaDeCentavosTef(CampoCentavos(Valor, Identificacao, Sequencia));
  }
  Currency CampoMoeda(const TKvTEFLinha& Linha) {
    return CampoMoeda(Linha.Informacao, Linha.Identificacao, Linha.Sequencia);
  }
  // An amount written as a plain decimal number ("10", "10,5", "10.50": one ","
  // or "." as the decimal separator, a leading "-" allowed), rounded half-up to
  // cents; empty is 0; what is no such number counts 0 and its key is kept above.
  // Peers whose fields are named, not numbered, give the name as the key.
  Currency CampoDecimal(const QString& Valor, const QString& Chave);
  Currency CampoDecimal(const QString& Valor, int Identificacao, int Sequencia) {
    return CampoDecimal(Valor, FormatarChaveTef(Identificacao, Sequencia));
  }
  // The same for an amount never below 0 (a sale's, a cash-back's, an
  // instalment's), as the cents of the exchange files are: one below 0 counts 0
  // and its key is kept in CamposForaDoLimite.
  Currency CampoDecimalNaoNegativo(const QString& Valor, const QString& Chave);
  // An approval whose amount for the sale (the amount approved less the cash-back,
  // plus the discount the answer itself states) is not the amount the till asked:
  // the approved and the asked amounts ("R$ 500,00 ... R$ 50,00"); empty without.
  // The till would record the amount it asked while the card is charged another.
  QString ValorDiferenteDoPedido;
  // Notes the above when the answer approves (its reasons of refusal aside) an
  // amount other than Pedido; a request of no amount (the gateway asks it) is
  // not compared.
  void ConfereValorPedido(Currency Pedido);
  // The answer holds a field that could not be read (above), or its lines are
  // no sound answer (a field given twice, a line after the end), or it approves
  // an amount not asked: it is refused.
  bool Recusada() const {
    return !CamposNaoNumericos.isEmpty() || !CamposForaDoLimite.isEmpty() || !Conteudo.Irregularidades().isEmpty() ||
           !ValorDiferenteDoPedido.isEmpty();
  }
  void LimpaRecusas() {
    CamposNaoNumericos.clear();
    CamposForaDoLimite.clear();
    ValorDiferenteDoPedido.clear();
    Conteudo.LimpaIrregularidades();
  }
  // What the operator is told of a refused answer, each field named; empty without.
  QString TextoRecusa() const;

  virtual bool TransacaoAprovada() const { return Aprovada && !Recusada(); }
  // Copies the lines and the facts kept outside them, then reads the lines again.
  virtual void Assign(const TKvTEFResp& Origem);
  virtual void LerConteudo() {}
  // Lines of number 899 (internal to the program) and any the network adds.
  virtual void LerCampoExtra(const TKvTEFLinha& Linha);
  virtual void Limpar();

  void LerArquivo(const QString& NomeArquivo);
  QString LeInformacao(int Identificacao, int Sequencia) const { return Conteudo.LeInformacao(Identificacao, Sequencia); }
  void DefineConfirmacaoEnviada(bool Valor);
  void DefineEntregueAoCaixa(bool Valor);
};

// Sum of the amounts paid (amount minus cash-back), in cents.
template <class Lista>
Currency TotalPagamentosTef(const Lista& Respostas) {
  qint64 c = 0;
  for (const auto& r : Respostas) c += CentavosTef(r->Valor) - CentavosTef(r->Saque);
  return MoedaDeCentavosTef(c);
}
