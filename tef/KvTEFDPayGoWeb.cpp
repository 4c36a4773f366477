/*
 * Turns each till operation into a tag list for the library binding, runs it, and reads the answer
 * back into one shared response object, Resp. FazerRequisicao starts the transaction and clears
 * Resp, Executar runs it and has PreencherResposta copy the "tag=value" lines into Resp, and
 * LerConteudo turns those lines into fields, receipts and instalments. Since the next request
 * wipes Resp, whatever is needed from the earlier response must be taken before FazerRequisicao.
 * Settling goes the other way, from the fields of Resp, a pending response or a copy on disk to
 * the binding's ConfirmarTransacao. Inicializar settles the copies on disk before it marks the
 * client as started.
 */
#include "tef/KvTEFDPayGoWeb.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

#include "tef/KvTEFPayGoTabelaRedes.h"

namespace {

// Takes the escapes out of a stored value, then reads the bytes as Latin-1, one character for each
// byte.
QString valorRespPayGoWeb(const QString& Texto) { return QString::fromLatin1(kvtef::Desescapa(Texto)); }

// Blank lines inside the text are kept because they are part of the receipt's layout; only the
// empty ones at the end go. "A\r\n\r\nB\r\n" gives "A", "" and "B", and a text of blanks gives an
// empty list.
QStringList linhasRespPayGoWeb(const QString& Texto) {
  if (Texto.trimmed().isEmpty()) return {};
  QString t = Texto;
  // With the carriage returns gone first, "\r\n" and "\n" endings split alike and no line keeps a
  // stray "\r".
  t.remove(QLatin1Char('\r'));
  QStringList l = t.split(QLatin1Char('\n'));
  while (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

// Money with "," for decimals and "." for thousands: 1.234,50.
QString valorBrasileiroPayGoWeb(Currency v) {
  // The sign is put on apart and both halves use the absolute value, so an amount under one unit
  // keeps its minus: -5 cents gives "-0,05".
  const qint64 c = CentavosTef(v);
  QString inteiro = QString::number(qAbs(c) / 100);
  // Works from the right, so an insertion does not shift the places still to come: 1234567 becomes
  // 1234.567 at place 4, then 1.234.567 at place 1.
  for (int i = int(inteiro.size()) - 3; i > 0; i -= 3) inteiro.insert(i, QLatin1Char('.'));
  return (c < 0 ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',') +
         QString::number(qAbs(c) % 100).rightJustified(2, QLatin1Char('0'));
}

// The amount divided by the count, rounded to cents (half to even).
qint64 parcelaPayGoWeb(qint64 Centavos, int Quantidade) {
  qint64 q = Centavos / Quantidade;
  const qint64 r = Centavos % Quantidade;
  if (2 * r > Quantidade || (2 * r == Quantidade && (q % 2) != 0)) ++q;
  return q;
}

}  // namespace

// ---------------------------------------------------------------- response

std::unique_ptr<TKvTEFDResp> TKvTEFDRespPayGoWeb::Copia() const {
  // The copy is built as this same class, so that a later LerConteudo on it still reads PayGo Web
  // tags.
  auto r = std::make_unique<TKvTEFDRespPayGoWeb>();
  r->Assign(*this);
  return r;
}

// The loop stores plain fields at once but keeps receipts, instalment amounts, the result code and
// the messages in locals. They depend on one another and the tags may come in any order, so they
// are worked out after the last line is read.
void TKvTEFDRespPayGoWeb::LerConteudo() {
  // A tag that is absent from the data sets nothing, so these fields are emptied first, or a
  // second reading would keep old values. TaxaServico must start at zero because two tags are
  // added into it.
  ComprovanteVia1.clear();
  ComprovanteVia2.clear();
  Debito = Credito = Digitado = false;
  TaxaServico = Currency();
  DataHoraCancelada = {};
  NSUTef.clear();
  QRCode.clear();
  QDate dataCancelada;
  QTime horaCancelada;
  QString copias, completo, estabelecimento, cliente, clienteReduzida, resultado, cancelamento, codigo0;
  qint64 parcelaCentavos = 0, primeiraCentavos = 0;
  QDate primeiroVencimento;
  for (const QString& texto : Conteudo.Linhas()) {
    TKvTEFLinha l;
    l.DefineLinha(texto);
    // Identification 899 holds the client's own lines, such as the header, number and document
    // written by FazerRequisicao. They are tested before the sequence check below, which would
    // drop them: their sequences are 100 and up.
    if (l.Identificacao == 899) {
      LerCampoExtra(l);
      continue;
    }
    // PreencherResposta stores library data under sequence 0, so only those lines are read as
    // tags.
    if (l.Sequencia != 0) continue;
    const QString v = valorRespPayGoWeb(l.Informacao);
    switch (l.Identificacao) {
      case 0: codigo0 = v; break;
      case PWINFO_POSID: Terminal = v; break;
      case PWINFO_TOTAMNT:
        Valor = MoedaDeCentavosTef(CampoCentavos(v, l.Identificacao, l.Sequencia));
        break;
      case PWINFO_CURRENCY:
        Moeda = CodigoISOParaMoeda(CampoInteiro32(v, l.Identificacao, l.Sequencia));
        break;
      case PWINFO_FISCALREF: DocumentoVinculado = v; break;
      case PWINFO_CARDTYPE: {
        // Any number other than 1 or 2 leaves both flags false.
        const qint64 n = CampoInteiro(v, l.Identificacao, l.Sequencia);
        Credito = n == 1;
        Debito = n == 2;
        break;
      }
      case PWINFO_DATETIME: DataHoraLocal = kvtef::TextoParaMomentoLongo(v); break;
      case PWINFO_REQNUM:
        // The request number is kept twice: as a number in Lote, which confirmar sends back when
        // settling, and as text in NSUTef.
        Lote = CampoInteiro(v, l.Identificacao, l.Sequencia);
        NSUTef = v;
        break;
      case PWINFO_AUTHSYST:
        Rede = v;
        if (!v.trimmed().isEmpty()) {
          // A network missing from the table leaves the tax fields as they are. The table's brand
          // name only fills a blank, while its CNPJ and code replace what was there; the code is
          // padded to three digits, so 7 becomes "007".
          if (const TKvTEFPayGoRede* rede = TabelaRedesPayGo().BuscarPorNome(v)) {
            if (NFCeSAT.Bandeira.isEmpty()) NFCeSAT.Bandeira = rede->NomePayGo_Web;
            NFCeSAT.CNPJCredenciadora = rede->CNPJ;
            NFCeSAT.CodigoCredenciadora = QString::number(rede->Cod_SATCFe).rightJustified(3, QLatin1Char('0'));
          }
        }
        break;
      case PWINFO_VIRTMERCH: Estabelecimento = v; break;
      case PWINFO_FINTYPE: {
        const qint64 n = CampoInteiro(v, l.Identificacao, l.Sequencia);
        // 2 and 4 share FormaOperacao 2 and differ in ModalidadeParcelamento, 1 and 2. Of the
        // rest, 8 gives FormaOperacao 3, 16 gives 0 and any other number 1. The value 3 matters
        // further down: without it DataPreDatado is cleared.
        if (n == 2 || n == 4) {
          ModalidadeParcelamento = n == 2 ? 1 : 2;
          FormaOperacao = 2;
        } else {
          ModalidadeParcelamento = 0;
          FormaOperacao = n == 8 ? 3 : n == 16 ? 0 : 1;
        }
        break;
      }
      case PWINFO_INSTALLMDATE: DataPreDatado = kvtef::TextoParaData(v); break;
      // Decides whether the transaction is settled later: CNFAtual, NCNAtual and the start-up
      // treatment leave a response alone when this is false.
      case PWINFO_CNFREQ: Confirmar = v.trimmed() == QLatin1String("1"); break;
      case PWINFO_AUTLOCREF: Finalizacao = v; break;
      case PWINFO_AUTEXTREF:
        NSU = v;
        NFCeSAT.AutorizacaoCartao = v;
        break;
      case PWINFO_AUTHCODE: CodigoAutorizacao = v; break;
      case PWINFO_AUTDATETIME: DataHoraHost = kvtef::TextoParaMomentoLongo(v); break;
      case PWINFO_DISCOUNTAMT:
        Desconto = MoedaDeCentavosTef(CampoCentavos(v, l.Identificacao, l.Sequencia));
        break;
      case PWINFO_CASHBACKAMT:
        Saque = MoedaDeCentavosTef(CampoCentavos(v, l.Identificacao, l.Sequencia));
        break;
      case PWINFO_CARDNAME:
        NomeBandeira = v;
        // Fills a blank only, whereas PWINFO_CARDNAMESTD overwrites, so the standard name wins
        // whichever tag comes first.
        if (NFCeSAT.Bandeira.isEmpty()) NFCeSAT.Bandeira = v;
        break;
      case PWINFO_BOARDINGTAX:
      case PWINFO_TIPAMOUNT:
        // Both tags add to the same total, summed in whole cents: 500 and then 250 give 750, in
        // either order.
        TaxaServico = MoedaDeCentavosTef(CentavosTef(TaxaServico) + CampoCentavos(v, l.Identificacao, l.Sequencia));
        break;
      case PWINFO_TRNORIGDATE: dataCancelada = kvtef::TextoParaData(v); break;
      case PWINFO_TRNORIGNSU: NSUCancelado = v; break;
      case PWINFO_TRNORIGAMNT:
        ValorOriginal = MoedaDeCentavosTef(CampoCentavos(v, l.Identificacao, l.Sequencia));
        break;
      case PWINFO_TRNORIGTIME: horaCancelada = kvtef::TextoParaHora(v); break;
      case PWINFO_CARDENTMODE: {
        const qint64 n = CampoInteiro(v, l.Identificacao, l.Sequencia);
        Digitado = n == 1 || n == 256;
        break;
      }
      case PWINFO_CARDFULLPAN:
      case PWINFO_DEFAULTCARDPARCPAN:
        NumeroCartao = v;
        NFCeSAT.UltimosDigitos = v.right(4);
        break;
      case PWINFO_CARDEXPDATE: NFCeSAT.ValidadeCartao = v; break;
      case PWINFO_CARDNAMESTD:
        Administradora = v;
        NFCeSAT.Bandeira = v;
        break;
      case PWINFO_CARDPARCPAN:
        // The masked number gives the last digits only if no other tag has; the two card number
        // tags above overwrite them, so they win in either order.
        if (NFCeSAT.UltimosDigitos.isEmpty()) NFCeSAT.UltimosDigitos = v.right(4);
        break;
      case PWINFO_CHOLDERNAME: NFCeSAT.NomePortador = v; break;
      case PWINFO_AUTHPOSQRCODE: QRCode = v; break;
      case PWINFO_DATETIMERCPT: DataHoraComprovante = kvtef::TextoParaMomentoLongo(v); break;
      case PWINFO_RCPTPRN: copias = v.trimmed(); break;
      case PWINFO_RCPTFULL: completo = v; break;
      case PWINFO_RCPTMERCH: estabelecimento = v; break;
      case PWINFO_RCPTCHOLDER: cliente = v; break;
      case PWINFO_RCPTCHSHORT: clienteReduzida = v; break;
      case PWINFO_RESULTMSG: resultado = v; break;
      case PWINFO_CNCDSPMSG: cancelamento = v; break;
      case PWINFO_INSTALLMENTS:
        // The instalments are made one by one from this count.
        QuantidadeParcelas = CampoContagem(v, l.Identificacao, l.Sequencia, MaximoParcelasTef);
        break;
      case PWINFO_INSTALLMAMNT:
        parcelaCentavos = CampoCentavos(v, l.Identificacao, l.Sequencia);
        break;
      case PWINFO_INSTALLM1AMT:
        primeiraCentavos = CampoCentavos(v, l.Identificacao, l.Sequencia);
        break;
      default: LerCampoExtra(l); break;
    }
  }
  // One valid half is enough. A time without a date gets a filler day, as QDateTime would
  // otherwise be invalid; a date without a time becomes midnight.
  if (dataCancelada.isValid() || horaCancelada.isValid())
    DataHoraCancelada = QDateTime(dataCancelada.isValid() ? dataCancelada : QDate(1899, 12, 30), horaCancelada);

  // Receipts.
  if (copias.isEmpty()) copias = QStringLiteral("3");
  // "1" prints the customer's copy, "2" the store's and "3" both; no value counts as "3", and any
  // other value leaves both copies empty.
  const bool viaCliente = copias == QLatin1String("1") || copias == QLatin1String("3");
  const bool viaEstabelecimento = copias == QLatin1String("2") || copias == QLatin1String("3");
  // A blank store copy falls back to the full receipt, so the store still gets paper when the
  // library sends one text for both.
  if (viaEstabelecimento)
    ComprovanteVia2 = linhasRespPayGoWeb(estabelecimento.trimmed().isEmpty() ? completo : estabelecimento);
  if (viaCliente) {
    // The customer's copy is tried in three steps: the form asked for by ViaClienteReduzida, then
    // the other form, then the full receipt.
    QString c = ViaClienteReduzida ? clienteReduzida : cliente;
    if (c.trimmed().isEmpty()) c = ViaClienteReduzida ? cliente : clienteReduzida;
    if (c.trimmed().isEmpty()) c = completo;
    ComprovanteVia1 = linhasRespPayGoWeb(c);
  }
  QuantidadeLinhas = int(qMax(ComprovanteVia1.size(), ComprovanteVia2.size()));

  // Instalments: the given amounts first (the first one's, else the
  // instalments'; the instalments' for the others but the last); what they
  // leave of the value (never below zero) is shared, half to even, among the
  // others, the last taking what is left, so they add up to the value and none
  // goes below zero.
  Parcelas.clear();
  if (QuantidadeParcelas > 0) {
    // Needs DataPreDatado before it is cleared further down. Later dates follow in steps of 30
    // days, not calendar months: 10 January is followed by 9 February.
    primeiroVencimento = DataPreDatado.isValid() ? DataPreDatado : DataHoraLocal.date().addDays(30);
    // Zero means "no amount given". The last instalment is always zero here, so faltam is at least
    // 1 and the division below never divides by zero.
    const auto dada = [&](int i) -> qint64 {
      if (i == QuantidadeParcelas) return 0;
      if (i == 1 && primeiraCentavos > 0) return primeiraCentavos;
      return std::max<qint64>(0, parcelaCentavos);
    };
    qint64 dado = 0;
    int faltam = 0;
    for (int i = 1; i <= QuantidadeParcelas; ++i) {
      dado += dada(i);
      if (dada(i) == 0) ++faltam;
    }
    // For 100,00 in three with no amounts given, resto is 10000 and padrao 3333, making 3333, 3333
    // and 3334. With a first amount of 4000, resto is 6000 over two, making 4000, 3000 and 3000.
    qint64 resto = std::max<qint64>(0, CentavosTef(Valor) - dado);
    const qint64 padrao = parcelaPayGoWeb(resto, faltam);
    QDate vencimento = primeiroVencimento;
    for (int i = 1; i <= QuantidadeParcelas; ++i) {
      qint64 v = dada(i);
      if (v == 0) {
        // Rounding up can use the money early, so the share is capped by what is left: 15 cents
        // over ten gives padrao 2, hence seven of 2, one of 1 and two of 0.
        v = --faltam == 0 ? resto : std::min(padrao, resto);
        resto -= v;
      }
      Parcelas.push_back({vencimento, MoedaDeCentavosTef(v), NSU});
      vencimento = vencimento.addDays(30);
    }
  }
  if (FormaOperacao != 3) DataPreDatado = {};
  // Approved only when the result code is the number 0: a code that is no number
  // must not read as 0.
  Aprovada = !codigo0.trimmed().isEmpty() && kvtef::InteiroDoCampo(codigo0) == std::optional<qint64>(0);
  // An approved transaction shows the result message, a refused one the cancellation message, less
  // one leading carriage return; a blank text gets a fixed sentence so the operator sees
  // something.
  TextoOperador = Aprovada ? resultado : cancelamento;
  if (!TextoOperador.trimmed().isEmpty()) {
    if (TextoOperador.startsWith(QLatin1Char('\r'))) TextoOperador.remove(0, 1);
  } else {
    TextoOperador = QStringLiteral("TRANSACAO FINALIZADA");
  }
}

// ---------------------------------------------------------------- client

TKvTEFDPayGoWeb::TKvTEFDPayGoWeb(TKvTEFD* Dono)
    : TKvTEFDClass(Dono, gpPayGoWeb, QStringLiteral("PayGoWeb")), api_(std::make_unique<TKvTEFPGWebAPI>()) {
  // Created here so that the methods reading Resp find an object even before the first request.
  Resp = CriarResposta();
  api_->OnGravarLog = [this](const QString& Linha, bool& Tratado) {
    RegistrarLog(Linha);
    Tratado = true;
  };
  api_->OnTransacaoPendenteHost = [this](std::uint32_t& Status, const QString& ReqNum, const QString& LocRef,
                                         const QString& ExtRef, const QString& VirtMerch, const QString& AuthSyst) {
    AvaliarPendenciaHost(Status, ReqNum, LocRef, ExtRef, VirtMerch, AuthSyst);
  };
  // The constructor's parameter Dono hides the method of the same name, hence this->Dono() in
  // these callbacks. Pauses and the clock go through the owner, so the binding shares its time.
  api_->OnExibeQRCode = [this](const QString& Dados) { this->Dono().DoExibeQRCode(Dados); };
  api_->Dorme = [this](int ms) { this->Dono().Pausa(ms); };
  api_->Relogio = [this] { return this->Dono().Agora(); };
}

TKvTEFDPayGoWeb::~TKvTEFDPayGoWeb() = default;

std::unique_ptr<TKvTEFDResp> TKvTEFDPayGoWeb::CriarResposta() const {
  return std::make_unique<TKvTEFDRespPayGoWeb>();
}

void TKvTEFDPayGoWeb::Inicializar() {
  // A second call does nothing, so pending copies are not treated twice.
  if (Inicializado()) return;
  // The identification and abilities are handed over before DefineInicializada(true), so they are
  // already in place when the library is started.
  api_->DefineSoftwareHouse(Dono().Identificacao.SoftwareHouse);
  api_->DefineNomeAplicacao(Dono().Identificacao.NomeAplicacao);
  api_->DefineVersaoAplicacao(Dono().Identificacao.VersaoAplicacao);
  api_->SuportaDesconto = Dono().SuportaDesconto;
  api_->SuportaSaque = Dono().SuportaSaque;
  api_->ImprimirViaClienteReduzida = Dono().ImprimirViaClienteReduzida;
  api_->DefineInicializada(true);
  RegistrarLog(Name + QStringLiteral(" Inicializado: biblioteca ") + api_->NomeBiblioteca());
  // Runs before the client is marked as started: if settling throws, Inicializado() stays false
  // and a later Inicializar tries again.
  TratarTransacoesPendentes(false);
  defineInicializado(true);
}

void TKvTEFDPayGoWeb::DesInicializar() {
  // A start that failed half-way still lets the library go.
  if (api_->Inicializada()) api_->DefineInicializada(false);
  else api_->DesInicializar();
  TKvTEFDClass::DesInicializar();
}

void TKvTEFDPayGoWeb::AtivarGP() { throw EKvTEFDErro(QStringLiteral("AtivarGP não se aplica a ") + Name); }

void TKvTEFDPayGoWeb::FazerRequisicao(std::uint16_t Operacao, const QString& Cabecalho, Currency Valor,
                                      const QString& DocumentoVinculado, int Moeda,
                                      const TKvTEFParametros& Parametros) {
  RegistrarLog(QStringLiteral("FazerRequisicao: Oper:") + NomeOperacaoPW(std::uint8_t(Operacao)) +
               QStringLiteral(", Header:") + Cabecalho + QStringLiteral(", Valor:") +
               TextoValorTef(Valor) + QStringLiteral(", Documento:") + DocumentoVinculado);
  // With several cards allowed, the earlier transactions are confirmed before a new payment
  // starts.
  if (EhPagamento(Cabecalho) && Dono().MultiplosCartoes()) ConfirmarTransacoesAnteriores();
  Req.Clear();
  Req.DefineCabecalho(Cabecalho);
  Req.DefineDocumentoVinculado(DocumentoVinculado);
  Req.DefineValor(Valor);
  TKvTEFParametros p;
  // The amount goes as whole cents with two decimal places stated apart: 12,34 is sent as "1234"
  // with exponent "2". A zero amount sends none of the three tags.
  if (CentavosTef(Valor) > 0) {
    p.DefineValorInfo(PWINFO_CURREXP, QStringLiteral("2"));
    p.DefineValorInfo(PWINFO_TOTAMNT, QString::number(CentavosTef(Valor)));
    p.DefineValorInfo(PWINFO_CURRENCY, QString::number(MoedaParaCodigoISO(Moeda)));
  }
  if (!DocumentoVinculado.isEmpty()) p.DefineValorInfo(PWINFO_FISCALREF, DocumentoVinculado.trimmed());
  p << Parametros;
  api_->IniciarTransacao(std::uint8_t(Operacao), p);
  // Cleared only once the transaction has started, so a start that throws leaves the previous
  // response intact. The 899 lines must be written after this, or they would be wiped with the
  // rest.
  Resp->Limpar();
  ++UltimoID;
  // Without a document the response is filed under its own running number.
  const QString documento = DocumentoVinculado.isEmpty() ? QString::number(UltimoID) : DocumentoVinculado;
  Resp->Conteudo.GravaInformacao(899, 100, Cabecalho);
  Resp->Conteudo.GravaInformacao(899, 101, QString::number(UltimoID));
  Resp->Conteudo.GravaInformacao(899, 102, documento);
  Resp->TipoGP = gpPayGoWeb;
}

bool TKvTEFDPayGoWeb::Executar() {
  bool r = false;
  try {
    // The response is filled in on failure too, before the exception goes on, so whoever catches
    // it finds the data the library left.
    r = api_->ExecutarTransacao();
  } catch (...) {
    PreencherResposta();
    throw;
  }
  PreencherResposta();
  return r;
}

void TKvTEFDPayGoWeb::PreencherResposta() {
  // Asks the library for the data only when the binding does not already hold it.
  if (api_->DadosDaTransacao().isEmpty()) api_->ObterDadosDaTransacao();
  for (const QString& l : api_->DadosDaTransacao()) {
    // Cut at the first "=", so a value may hold more of them: "12=a=b" is tag 12 with "a=b". Lines
    // without "=", with nothing before it, or with a tag that is no number of zero or more are
    // skipped.
    const int i = l.indexOf(QLatin1Char('='));
    if (i <= 0) continue;
    bool ok = false;
    const int tag = l.left(i).toInt(&ok);
    if (!ok || tag < 0) continue;
    Resp->Conteudo.GravaInformacao(tag, 0, l.mid(i + 1));
  }
  // Must be set before LerConteudo, which uses it to choose the customer's receipt.
  Resp->ViaClienteReduzida = Dono().ImprimirViaClienteReduzida;
  Resp->LerConteudo();
}

void TKvTEFDPayGoWeb::ATV() {
  FazerRequisicao(OperacaoATV, QStringLiteral("ATV"));
  if (Executar()) ProcessarResposta();
}

bool TKvTEFDPayGoWeb::ADM() {
  FazerRequisicao(OperacaoADM, QStringLiteral("ADM"));
  const bool r = Executar();
  if (r) ProcessarResposta();
  return r;
}

bool TKvTEFDPayGoWeb::CRT(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado, int Moeda) {
  // The amount is checked before anything is sent to the library; a zero amount skips the check
  // and is sent without amount tags.
  if (CentavosTef(Valor) != 0) VerificarTransacaoPagamento(Valor);
  FazerRequisicao(OperacaoCRT, QStringLiteral("CRT"), Valor, DocumentoVinculado, Moeda);
  return Executar() ? ProcessarRespostaPagamento(IndiceECF, Valor) : false;
}

// Only the amount and document are used; the cheque and bank details are ignored.
bool TKvTEFDPayGoWeb::CHQ(Currency Valor, const QString& IndiceECF, const QString& DocumentoVinculado, const QString&, QChar,
                          const QString&, const QDate&, const QString&, const QString&, const QString&, const QString&,
                          const QString&, const QString&, const QString&, const QString&) {
  if (CentavosTef(Valor) != 0) VerificarTransacaoPagamento(Valor);
  FazerRequisicao(OperacaoCHQ, QStringLiteral("CHQ"), Valor, DocumentoVinculado, 0);
  return Executar() ? ProcessarRespostaPagamento(IndiceECF, Valor) : false;
}

bool TKvTEFDPayGoWeb::PRE(Currency Valor, const QString& DocumentoVinculado, int Moeda) {
  FazerRequisicao(OperacaoPRE, QStringLiteral("PRE"), Valor, DocumentoVinculado, Moeda);
  const bool r = Executar();
  if (r) ProcessarResposta();
  return r;
}

// CNCAtual passes references to fields of Resp itself, so every parameter must be read into p
// before FazerRequisicao clears the response.
bool TKvTEFDPayGoWeb::CNC(const QString& Rede, const QString& NSU, const QDateTime& DataHoraTransacao, Currency Valor,
                          const QString& CodigoAutorizacao) {
  TKvTEFParametros p;
  p.DefineValorInfo(PWINFO_AUTHSYST, Rede);
  p.DefineValorInfo(PWINFO_TRNORIGNSU, NSU);
  // Day, month and two-digit year, then a 24-hour time: 5 March 2024 at 14:07:09 is sent as
  // "050324" and "140709".
  p.DefineValorInfo(PWINFO_TRNORIGDATE, DataHoraTransacao.toString(QStringLiteral("ddMMyy")));
  p.DefineValorInfo(PWINFO_TRNORIGTIME, DataHoraTransacao.toString(QStringLiteral("HHmmss")));
  p.DefineValorInfo(PWINFO_TRNORIGAMNT, QString::number(CentavosTef(Valor)));
  if (!CodigoAutorizacao.isEmpty()) {
    p.DefineValorInfo(PWINFO_TRNORIGAUTH, CodigoAutorizacao);
    p.DefineValorInfo(PWINFO_TRNORIGAUTHCODE, CodigoAutorizacao);
  }
  const TKvTEFDResp& atual = *Resp;
  // The extra references are added only if the current response is the very transaction being
  // cancelled: same network, NSU, amount in cents and local time. Otherwise they would point at a
  // different sale.
  if (atual.Rede == Rede && atual.NSU == NSU && CentavosTef(atual.Valor) == CentavosTef(Valor) &&
      atual.DataHoraLocal == DataHoraTransacao) {
    p.DefineValorInfo(PWINFO_TRNORIGLOCREF, atual.Finalizacao);
    p.DefineValorInfo(PWINFO_TRNORIGREQNUM, QString::number(atual.Lote));
    for (std::uint16_t tag : {PWINFO_CARDTYPE, PWINFO_VIRTMERCH, PWINFO_AUTMERCHID, PWINFO_FINTYPE}) {
      // Taken from the stored tag lines and unescaped before sending; blank values are left out.
      const QString v = valorRespPayGoWeb(atual.LeInformacao(tag, 0)).trimmed();
      if (!v.isEmpty()) p.DefineValorInfo(tag, v);
    }
  }
  FazerRequisicao(OperacaoCNC, QStringLiteral("CNC"), Valor, {}, 0, p);
  const bool r = Executar();
  if (r) ProcessarResposta();
  return r;
}

bool TKvTEFDPayGoWeb::CNCAtual() {
  return CNC(Resp->Rede, Resp->NSU, Resp->DataHoraLocal, Resp->Valor, Resp->CodigoAutorizacao);
}

void TKvTEFDPayGoWeb::confirmar(std::uint32_t Status, const QString& Rede, const QString& NSU,
                                const QString& Finalizacao) {
  // The request number and virtual merchant of the transaction being settled: with
  // several cards the current response is the last one, so a pending response of
  // this network with the same identity gives them.
  const TKvTEFDResp* r = Resp.get();
  for (const auto& p : Dono().RespostasPendentes)
    if (p->TipoGP == gpPayGoWeb && p->Rede == Rede && p->NSU == NSU && p->Finalizacao == Finalizacao) {
      r = p.get();
      break;
    }
  // Finalizacao, NSU and Rede go as the caller gave them; only the request number and merchant
  // come from the response found, which is the current one when no pending response matches.
  api_->ConfirmarTransacao(Status, QString::number(r->Lote), Finalizacao, NSU, r->Estabelecimento, Rede);
}

void TKvTEFDPayGoWeb::CNF(const QString& Rede, const QString& NSU, const QString& Finalizacao, const QString&) {
  confirmar(PWCNF_CNF_AUTO, Rede, NSU, Finalizacao);
}

// Undoing is the same call as confirming with a reversal status; the amount and document play no
// part.
void TKvTEFDPayGoWeb::NCN(const QString& Rede, const QString& NSU, const QString& Finalizacao, Currency,
                          const QString&) {
  confirmar(PWCNF_REV_FISC_AUT, Rede, NSU, Finalizacao);
}

// A transaction that asked for no confirmation has nothing to settle, so it is left alone.
void TKvTEFDPayGoWeb::CNFAtual() {
  if (Resp->Confirmar) TKvTEFDClass::CNFAtual();
}

void TKvTEFDPayGoWeb::NCNAtual() {
  if (Resp->Confirmar) TKvTEFDClass::NCNAtual();
}

// Takes a letter, F, X or J, or the prompt number as text. Text that is no number becomes 0, which
// has no case below and so raises the exception. Returns true when the customer typed something.
bool TKvTEFDPayGoWeb::CDP(const QString& EntidadeCliente, QString& Resposta) {
  const QString e = EntidadeCliente.trimmed().toUpper();
  int prompt = 0;
  if (e == QLatin1String("F")) prompt = PWDPIN_DIGITE_O_CPF;
  else if (e == QLatin1String("X")) prompt = PWDPIN_DIGITE_O_TELEFONE;
  else if (e == QLatin1String("J")) prompt = PWDPIN_DIGITE_O_CNPJ;
  else prompt = EntidadeCliente.trimmed().toInt();
  int minimo = 0, maximo = 0;
  // Sets the fewest and most digits accepted for each prompt: 5 takes 10 to 11, while 11 takes
  // exactly 4.
  switch (prompt) {
    case 1: case 2: minimo = 2; maximo = 2; break;
    case 3: case 4: minimo = 8; maximo = 9; break;
    case 5: case 6: minimo = 10; maximo = 11; break;
    case 7: case 8: minimo = 11; maximo = 11; break;
    case 9: case 10: minimo = 5; maximo = 11; break;
    case 11: minimo = 4; maximo = 4; break;
    case 12: minimo = 3; maximo = 5; break;
    case 13: case 14: minimo = 14; maximo = 14; break;
    default:
      throw EKvTEFDErro(QStringLiteral("Captura Tipo: %1 não suportada por: %2")
                            .arg(EntidadeCliente, QStringLiteral("TKvTEFDPayGoWeb")));
  }
  api_->ObterDadoPinPad(std::uint16_t(prompt), std::uint8_t(minimo), std::uint8_t(maximo), 30, Resposta);
  return !Resposta.isEmpty();
}

void TKvTEFDPayGoWeb::ExibirMensagemPinPad(const QString& Mensagem) { api_->ExibirMensagemPinPad(Mensagem); }

void TKvTEFDPayGoWeb::AvaliarPendenciaHost(std::uint32_t& Status, const QString&, const QString&,
                                           const QString& ExtRef, const QString&, const QString& AuthSyst) {
  // The setting gives the default and the event, when there is one, may change Status by
  // reference. The message carries the network and NSU, since Resp is the client's current
  // response, not one read for this transaction.
  Status = api_->ConfirmarTransacoesPendentes ? PWCNF_CNF_MANU_AUT : PWCNF_REV_MANU_AUT;
  if (OnAvaliarTransacaoPendente)
    OnAvaliarTransacaoPendente(Status, QStringLiteral("Transação Pendente.\r\n%1\r\nNSU: %2").arg(AuthSyst, ExtRef),
                               Resp.get());
}

// Works in three stages: sort the copies, settle and remove each one, then tell the till about the
// confirmed and the cancelled in one go. Resp is the reading buffer throughout, so its earlier
// content is lost.
void TKvTEFDPayGoWeb::TratarTransacoesPendentes(bool) {
  Dono().RespostasPendentes.clear();
  QStringList lista = CopiasPendentes();
  // Unconfirmed transactions, cancellations and administrative ones come first.
  QStringList frente, resto;
  // Walking backwards and prepending keeps the order inside each group: of a, b, c, d with b and d
  // first, the list becomes b, d, a, c.
  for (int i = int(lista.size()) - 1; i >= 0; --i) {
    // Stays false for a copy that cannot be read here, which then goes with the rest.
    bool primeiro = false;
    try {
      Resp->LerArquivo(lista[i]);
      // The empty header is ruled out first because contains() is true for an empty string.
      primeiro = (!Resp->Cabecalho.isEmpty() && QStringLiteral("CNC,ADM").contains(Resp->Cabecalho)) ||
                 !Resp->ConfirmacaoEnviada;
    } catch (...) {
    }
    if (primeiro) frente.prepend(lista[i]);
    else resto.prepend(lista[i]);
  }
  lista = frente + resto;
  TKvTEFDRespostasPendentes confirmadas;
  TKvTEFDRespostas canceladas;
  QString textoConfirmadas, textoCanceladas;
  // Removes a settled copy, the operator asked to try again when it cannot be:
  // false when the copy stays on disk.
  const auto remove = [this](const QString& arq) {
    for (;;) {
      try {
        ApagarArquivoTef(arq);
        return true;
      } catch (const std::exception& e) {
        RegistrarLog(Name + QStringLiteral(" TratarTransacoesPendentes: ") + QString::fromUtf8(e.what()));
        if (!Dono().PerguntaTentarNovamente(QStringLiteral("Não foi possível confirmar a Transação TEF.\r\n") +
                                            QStringLiteral("Deseja tentar novamente ?")))
          return false;
      }
    }
  };
  // The copies left on disk marked as handed over: unmarked again when the
  // till refuses them, so a later start hands them over.
  CopiasMarcadasTef marcadas;
  for (const QString& arq : lista) {
    // A copy may have gone since the list was made.
    if (!QFileInfo::exists(arq)) continue;
    Resp->LerArquivo(arq);
    // Settled and handed to the till at an earlier start that could not remove
    // it: only removed, neither settled nor handed over again.
    if (!Resp->Confirmar || Resp->EntregueAoCaixa) {
      remove(arq);
      continue;
    }
    std::uint32_t status = api_->ConfirmarTransacoesPendentes ? PWCNF_CNF_MANU_AUT : PWCNF_REV_PWR_AUT;
    if (OnAvaliarTransacaoPendente)
      OnAvaliarTransacaoPendente(
          status,
          QStringLiteral("Transação Pendente.\r\n%1\r\nR$ %2\r\n%3\r\nNSU: %4 - Autorização: %5")
              .arg(Resp->DataHoraLocal.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")), valorBrasileiroPayGoWeb(Resp->Valor),
                   Resp->Rede, Resp->NSU, Resp->CodigoAutorizacao),
          Resp.get());
    // The event may have changed the status; only these two count as a confirmation, and any other
    // value is treated as undoing.
    bool confirma = status == PWCNF_CNF_AUTO || status == PWCNF_CNF_MANU_AUT;
    // Taken before CNCAtual, which starts a new request and so overwrites Resp.
    auto copia = Resp->Copia();
    // A transaction whose confirmation was already sent is undone by a real cancellation instead
    // of a reversal status. If that is refused the sale still stands, so it is reported as
    // confirmed.
    if (!confirma && copia->ConfirmacaoEnviada) {
      if (!CNCAtual()) confirma = true;
    }
    // Not pending at the host any more: settled by an earlier start that could
    // neither remove nor mark its copy, and so never handed it over.
    if (!copia->ConfirmacaoEnviada) {
      try {
        api_->ConfirmarTransacao(status, QString::number(copia->Lote), copia->Finalizacao, copia->NSU,
                                 copia->Estabelecimento, copia->Rede);
      } catch (const EKvTEFPayGoWebNaoPendente& e) {
        RegistrarLog(Name + QStringLiteral(" TratarTransacoesPendentes: ") + QString::fromUtf8(e.what()));
      }
    }
    if (!remove(arq)) {
      // Left on disk: it says it was handed over before it is; one that cannot
      // say so is handed over by the next start, never by both.
      QString erro;
      if (!MarcaEntregueAoCaixa(arq, *copia, marcadas, erro)) {
        RegistrarLog(Name + QStringLiteral(" TratarTransacoesPendentes: ") + erro);
        continue;
      }
    }
    // Read now because copia is empty once moved into one of the lists.
    const QString nsu = copia->NSU.trimmed();
    if (confirma) {
      if (!nsu.isEmpty()) textoConfirmadas += nsu + QStringLiteral("\r\n");
      confirmadas.push_back(std::move(copia));
    } else {
      if (!nsu.isEmpty()) textoCanceladas += nsu + QStringLiteral("\r\n");
      canceladas.push_back(std::move(copia));
    }
  }
  if (!confirmadas.empty()) {
    // The till's event replaces the operator's message; without an event the message appears only
    // if at least one NSU was collected.
    if (Dono().OnDepoisConfirmarTransacoes) {
      try {
        Dono().OnDepoisConfirmarTransacoes(confirmadas);
      } catch (...) {
        // The till did not take them, so the marks come off before the exception goes on.
        DesmarcaEntreguesAoCaixa(marcadas);
        throw;
      }
    }
    else if (!textoConfirmadas.isEmpty())
      Dono().DoExibeMsg(opmOK, QStringLiteral("Transação TEF Confirmada.\r\nFavor reimprimir último Comprovante.\r\n%1")
                                   .arg(textoConfirmadas));
  }
  if (!canceladas.empty()) {
    if (Dono().OnDepoisCancelarTransacoes) Dono().OnDepoisCancelarTransacoes(canceladas);
    else if (!textoCanceladas.isEmpty())
      Dono().DoExibeMsg(opmOK, QStringLiteral("Transação TEF Cancelada.\r\n%1").arg(textoCanceladas));
  }
}

void AplicaConfiguracaoPayGoWebTef(TKvTEFD& Tef, QSettings& Ini) {
  // Without a PayGo Web client there is nothing to set, and returning before beginGroup leaves the
  // caller's settings group unchanged.
  auto* c = Tef.ClienteComo<TKvTEFDPayGoWeb>(gpPayGoWeb);
  if (!c) return;
  TKvTEFPGWebAPI& api = c->PGWeb();
  Ini.beginGroup(c->Name);
  // A missing or blank text keeps the value already there, so an empty key cannot wipe a default
  // path.
  auto texto = [&](const char* chave, QString& campo) {
    const QString v = Ini.value(QLatin1String(chave)).toString().trimmed();
    if (!v.isEmpty()) campo = v;
  };
  texto("PathDLL", api.PathDLL);
  texto("ArquivoDLL", api.ArquivoDLL);
  texto("DiretorioTrabalho", api.DiretorioTrabalho);
  // Unlike the paths above, these keys count whenever they are present, even blank; a port that is
  // no number becomes 0.
  if (Ini.contains(QStringLiteral("CNPJEstabelecimento")))
    api.DefineCNPJEstabelecimento(Ini.value(QStringLiteral("CNPJEstabelecimento")).toString());
  if (Ini.contains(QStringLiteral("PontoCaptura"))) api.DefinePontoCaptura(Ini.value(QStringLiteral("PontoCaptura")).toString());
  if (Ini.contains(QStringLiteral("PortaPinPad"))) api.PortaPinPad = Ini.value(QStringLiteral("PortaPinPad")).toInt();
  Ini.endGroup();
}
