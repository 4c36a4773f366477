/*
 * Prints the till's paper: the receipt of a sale or service order, the change slip, the credit
 * voucher, the debt acknowledgement and the service slip, and it sends the cash drawer's pulse.
 * For a receipt, the document's identity is put in members, its stored rows are opened into shared
 * datasets, and the paper setting picks one layout, run once per copy. Output leaves as a raw job,
 * through the text printer, or as the lines gathered in texto_. A failing channel records its
 * reason in falha_, which the final message quotes, and a clock guard gives nested prints one
 * server time in agora_.
 */
#include "pos/CxCaixaImp.h"

#include <QRegularExpression>
#include <QScopeGuard>
#include <optional>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/UntFuncoesGenericas_Impressao.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvSysUtils.h"
#include "pos/CxCaixaImpComum.h"
#include "pos/CxCaixaImpModelos.h"
#include "pos/CxSessaoCaixa.h"
#include "reports/PrGenRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "common/core/EntradasDoDocumento.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "common/core/NumeroDigitado.h"
#include "platform/KvBancoErro.h"

using namespace recibo;

// The line is built first and centred as a whole, so Largura has to be the column count of the
// slip that prints it: ImprimirTroco asks for 46, the width it also centres the company's name in.
QString LinhaPropaganda(int Largura) {
  return Centro(QStringLiteral("----> ") + prgen::NomePrograma() + QStringLiteral(" - ") + prgen::SitePrograma() +
                    QStringLiteral(" <----"),
                Largura);
}

namespace {
// Holds the one handler shared by all TCaixaImpressao objects. Being a static inside a function,
// it is created on first use, so setting it does not depend on the order in which source files
// initialise their globals.
std::function<void(QObject*, bool)>& estadoOrigem() {
  static std::function<void(QObject*, bool)> e;
  return e;
}

// The consumer's CPF or CNPJ the document's authorised CF-e SAT named (its
// dest group), in digits; empty when it has none, or no CF-e was authorised.
QString consumidorDoCFe(TZConnection* Rede, const QString& Empresa, const QString& Numero) {
  // A database without the table or the column counts as having no authorised CF-e: the select
  // below would fail there, and with it the printing of a receipt that only lacks a consumer.
  if (!VerificaTabela(Rede, QStringLiteral("danfecfe"), QStringLiteral("xmlautorizado"))) return {};
  // A document can have several rows; the highest recno with a non-empty XML wins. The coalesce
  // makes a null XML count as empty.
  const Registro cfe(Rede,
                     QStringLiteral("select xmlautorizado from danfecfe where empresa=:e and numero=:n and "
                                    "coalesce(xmlautorizado,'')<>'' order by recno desc limit 0,1"),
                     {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}});
  // The identification must be the first element inside dest, and the back-reference \1 makes the
  // closing tag match the opening one. Digits are taken in runs of exactly 11 or 14, so a number
  // with dots and dashes, or a dest that opens with another element, gives no match and an empty
  // answer.
  static const QRegularExpression dest(QStringLiteral(
      "<dest>\\s*<(CPF|CNPJ)>\\s*([0-9]{11}|[0-9]{14})\\s*</\\1>"));
  const QRegularExpressionMatch m = dest.match(cfe[QStringLiteral("xmlautorizado")]);
  return m.hasMatch() ? m.captured(2) : QString();
}
}  // namespace

// A later call replaces the handler for the whole program. What the function captures must
// therefore live as long as receipts can be printed.
void DefineEstadoOrigem(std::function<void(QObject* Origem, bool Minimiza)> Estado) {
  estadoOrigem() = std::move(Estado);
}

// Does nothing without an origin screen, as when Executar passes nullptr, or before a handler is
// set: calling an empty std::function would throw std::bad_function_call.
void MinimizaOrigem(QObject* Origem, bool Minimiza) {
  if (Origem && estadoOrigem()) estadoOrigem()(Origem, Minimiza);
}

// Delegates to the other constructor with the program's own till session, so both ways of creating
// the object load the same settings.
TCaixaImpressao::TCaixaImpressao() : TCaixaImpressao(SessaoCaixaDoPrograma()) {}

// The settings are read once, here. A change made afterwards in the workstation's configuration
// row reaches only objects created later.
TCaixaImpressao::TCaixaImpressao(const SessaoCaixa& Sessao) : sessao_(Sessao) {
  RegistraModelosCaixa();
  // The legal-name heading is the session's option, the logo its look.
  RazaoSocial = sessao_.Config.imprimerazaosocial;
  logo_ = sessao_.Aparencia.LogoEmpresa;
  const Registro cfg(sessao_.Local,
                     QStringLiteral("select * from ") + sessao_.TabelaConfig + QStringLiteral(" limit 0,1"));
  ObsOrcamento = cfg[QStringLiteral("ObsOrcamento")];
  // At least one copy is printed: a setting of 0 or -2 gives 1, while 3 stays 3. The copy loops in
  // NotaVenda rely on it, since with no copy they would report success without printing.
  Vias = static_cast<int>(std::max<qint64>(1, qint64(cfg.Num(QStringLiteral("caixaviasvenda")))));
  // The fixed message lines of the receipts come with the workstation's row.
  fiscal_ = {cfg[QStringLiteral("Fiscal01")], cfg[QStringLiteral("Fiscal02")], cfg[QStringLiteral("Fiscal03")]};
}

TCaixaImpressao::~TCaixaImpressao() = default;

// The counter is raised by each print method on entry, and only the outermost one asks the server
// for the time. A voucher printed from within a receipt thus carries the receipt's date and hour
// instead of a second reading.
TCaixaImpressao::Relogio::Relogio(TCaixaImpressao& c_) : c(c_) {
  if (c.nivelImpressao_++ == 0) c.agora_ = AgoraServidor();
}
// Lowers the counter on every way out of the guarded method, exceptions included, so that the next
// outermost print reads the clock again.
TCaixaImpressao::Relogio::~Relogio() { --c.nivelImpressao_; }

// The configured name is upper-cased before it is looked up, so its own letter case does not
// matter. An empty setting counts as not installed.
bool TCaixaImpressao::notaConsumidorInstalada() const {
  const QString nome = TiraEspacos(sessao_.Config.ImpressoraNotaConsumidor).toUpper();
  return !nome.isEmpty() && ListaImpressorasEscolha().contains(nome);
}

// Keeps the first reason of a print, since the later ones are often just its consequences. An
// empty reason stores the default text, which then counts as the first. The constant false lets
// callers write "ok || falhou(reason)": on success the right side is not evaluated and falha_
// stays as it was.
bool TCaixaImpressao::falhou(const QString& motivo) {
  if (falha_.isEmpty()) falha_ = motivo.isEmpty() ? QStringLiteral("a impressão não foi concluída") : motivo;
  return false;
}

// Closes the five datasets that abreDocumento opens; a layout run after this finds no document
// until abreDocumento is called again.
void TCaixaImpressao::FormClose() {
  VendaX.Close();
  VendaDetX.Close();
  Cliente.Close();
  RecPag.Close();
  ConfigBalMaq.Close();
}

// ---------------------------------------------------------------------------
// Output channels
// ---------------------------------------------------------------------------

// One raw job on the object's raw printer, on the default printer or on the
// name it last got.
bool TCaixaImpressao::enviaBruto(const QStringList& linhas, bool padrao) {
  // With padrao the printer is the system's default at this moment; without it the job goes to the
  // name bruto_ already holds, which NotaVenda may have set to the consumer-note printer.
  if (padrao) bruto_.GetDefaultPrinterName();
  bool ok = bruto_.BeginDoc();
  QString motivo = bruto_.UltimoErro();
  if (ok)
    for (const QString& l : linhas)
      if (!bruto_.WriteLn(l)) {
        // A refused line does not end the loop: the remaining lines are still tried, and the job
        // as a whole counts as failed with the reason met first.
        ok = false;
        if (motivo.isEmpty()) motivo = bruto_.UltimoErro();
      }
  // The job is closed even after a failed start or line, so that it is not left open for the next
  // document; a failure to close it fails the print as well.
  if (!bruto_.EndDoc()) {
    ok = false;
    if (motivo.isEmpty()) motivo = bruto_.UltimoErro();
  }
  return ok || falhou(motivo);
}

// A text document through the text-printer lines in mode "P".
bool TCaixaImpressao::enviaTextoDos(const QStringList& linhas) {
  // The last two arguments mark the start and the end of the document: (true, false) opens it,
  // (false, false) writes a line and (false, true) closes it. The three steps must keep this
  // order, and the closing call is made even when a line has failed.
  bool ok = ImprimeTextoDos(QStringLiteral("P"), QString(), nullptr, false, QString(), true, false);
  // The reason is fetched right after the call it belongs to, because the next ImprimeTextoDos
  // call may replace it.
  QString motivo = FalhaImpressao();
  for (const QString& l : linhas)
    if (!ImprimeTextoDos(QStringLiteral("P"), l, nullptr, false, QString(), false, false)) {
      ok = false;
      if (motivo.isEmpty()) motivo = FalhaImpressao();
    }
  if (!ImprimeTextoDos(QStringLiteral("P"), QString(), nullptr, false, QString(), false, true)) {
    ok = false;
    if (motivo.isEmpty()) motivo = FalhaImpressao();
  }
  return ok || falhou(motivo);
}

// Sends whatever texto_ holds, so the text must be composed before the call. The lines are not
// cleared here, which lets NotaVenda send the same text once per copy.
bool TCaixaImpressao::imprimeMemo(const QString& tipo, int tamanho) {
  return ConfiguraMemoImpressora(tipo, tamanho, texto_) || falhou(FalhaImpressao());
}

// ---------------------------------------------------------------------------
// Layout choice
// ---------------------------------------------------------------------------

void TCaixaImpressao::abreDocumento() {
  // Reads tabCab_, tabDet_, empresa_ and numero_, which must be set beforehand. The header is
  // opened first because the client and the company of the receivables are taken from its row. The
  // items leave out lines withdrawn from the document and come in recno order, the order they were
  // stored in.
  AbreTabelaSql(&VendaX, sessao_.Rede, tabCab_, QStringLiteral("empresa;numero"),
                empresa_ + QLatin1Char(';') + numero_);
  AbreTabelaSql(&VendaDetX, sessao_.Rede, tabDet_, QStringLiteral("empresa;numero"),
                empresa_ + QLatin1Char(';') + numero_, QString(), CondicaoLinhaNaoRetirada(tabDet_), QStringLiteral("recno"));
  VendaX.First();
  VendaDetX.First();
  AbreClienteDoDocumento(&Cliente, sessao_, Txt(VendaX, QStringLiteral("cliente")), empresa_);
  // The sale's entries the notes list as the customer's payments: not its
  // freight payable ("-FR"), the shop's debt to the carrier.
  AbreConsultaParametros(&RecPag, sessao_.Rede,
                         QStringLiteral("select * from recpag where ") + CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
                             QStringLiteral(" and documento<>:fr and empresa=:e"),
                         {{QStringLiteral("d"), numero_},
                          {QStringLiteral("fr"), FreteDoDocumento(numero_)},
                          {QStringLiteral("e"), Txt(VendaX, QStringLiteral("empresa"))}});
  // Read again with the document because NotaVenda may change the client in this row between
  // copies; the layouts then see the client lent to the printed document.
  AbreConsulta(&ConfigBalMaq, sessao_.Local, QStringLiteral("select * from ") + TabelaBalcao(sessao_));
  Cliente.First();
  RecPag.First();
  ConfigBalMaq.First();
}

// Gives the header work row as the receipt should show it. For the sale in progress it is returned
// untouched; for a stored document the payments and the consumer are rebuilt from the database, as
// the row then describes some other sale.
Registro TCaixaImpressao::balcaoDaNota(const QString& TabCab, const QString& Empresa, const QString& Numero) const {
  Registro cf = Balcao(sessao_);
  if (!guardado_) return cf;
  // The payments typed for the sale in progress are not the stored
  // document's: a receipt with no receivables lists the money the document
  // took at the till (its till rows: the cash, then each other form in its
  // order). The movement of an exchange voucher the sale left is no payment of
  // it: the receipt of the sale just paid lists none.
  for (int n = 1; n <= 4; ++n) {
    // All four payment slots are emptied first, so that a slot the document does not fill shows
    // nothing of the sale being entered.
    cf.Define(QStringLiteral("pagamento%1").arg(n), 0.0);
    cf.Define(QStringLiteral("forma%1").arg(n), QString());
  }
  TZQuery pagos(sessao_.Rede);
  // The coalesce calls matter: comparing a null with "not like" or "<>" gives null, and a till row
  // without a form or a document number would drop out of the list.
  AbreConsultaParametros(&pagos, sessao_.Rede,
                         QStringLiteral("select formapagamento,valor from caixa where ") +
                             CondicaoEntradasDoDocumento(QStringLiteral("documento"), QStringLiteral("d")) +
                             QStringLiteral(" and empresa=:e and coalesce(formapagamento,'') not like '(%' "
                                            "and coalesce(numerodocumento,'')<>:vale order by recno"),
                         {{QStringLiteral("d"), Numero},
                          {QStringLiteral("e"), Empresa},
                          {QStringLiteral("vale"), QStringLiteral("VALE TROCA")}});
  QStringList formas;
  QList<double> valores;
  for (pagos.First(); !pagos.Eof(); pagos.Next()) {
    const QString forma = Txt(pagos, QStringLiteral("formapagamento")).trimmed();
    const double valor = Num(pagos, QStringLiteral("valor"));
    // Cash has slot 1 to itself and is summed there, whatever its letter case. Rows of DINHEIRO
    // 50, CARTAO 30, CHEQUE 20 and CARTAO 10 end as slot 1 with 50, slot 2 with CARTAO 40 and slot
    // 3 with CHEQUE 20.
    if (forma.compare(QLatin1String("DINHEIRO"), Qt::CaseInsensitive) == 0) {
      cf.Define(QStringLiteral("forma1"), forma);
      cf.Define(QStringLiteral("pagamento1"), cf.Num(QStringLiteral("pagamento1")) + valor);
      continue;
    }
    const qsizetype i = formas.indexOf(forma);
    // formas and valores run in parallel: index i is one form and its sum. A form already listed
    // adds to its sum; a new one takes a place while fewer than three are used, as four slots less
    // the cash one leave three.
    if (i >= 0) {
      valores[i] += valor;
    } else if (formas.size() < 3) {
      formas << forma;
      valores << valor;
    }
  }
  pagos.Close();
  for (qsizetype i = 0; i < formas.size(); ++i) {
    // Index 0 goes to slot 2, because slot 1 belongs to cash even when the document took none.
    cf.Define(QStringLiteral("forma%1").arg(i + 2), formas[i]);
    cf.Define(QStringLiteral("pagamento%1").arg(i + 2), valores[i]);
  }
  // Nor is the consumer typed at the till its own: it keeps the CPF its fiscal
  // note named (destinatario of an NFC-e, the dest of its CF-e SAT), under its
  // client's name; the address typed at the till is not kept. Without a CPF
  // the receipt names the document's client as any other.
  const Registro doc(sessao_.Rede,
                     QStringLiteral("select cliente,destinatario from ") + NomeSqlSeguro(TabCab.toLower()) +
                         QStringLiteral(" where empresa=:e and numero=:n limit 0,1"),
                     {{QStringLiteral("e"), Empresa}, {QStringLiteral("n"), Numero}});
  // The document's own destinatario has precedence; the CF-e is searched only when that is blank.
  QString cpf = doc[QStringLiteral("destinatario")].trimmed();
  if (cpf.isEmpty()) cpf = consumidorDoCFe(sessao_.Rede, Empresa, Numero);
  cf.Define(QStringLiteral("cpf"), cpf);
  // An empty CPF is also a signal to NotaVenda, which then puts the document's client in the work
  // row. With a CPF the client's name is set here and that row is not touched.
  if (cpf.isEmpty()) return cf;
  cf.Define(QStringLiteral("cliente"), doc[QStringLiteral("cliente")]);
  cf.Define(QStringLiteral("endereco"), QString());
  return cf;
}

// Prints one document, reporting a failure to the user and answering false. The steps depend on
// each other: the members come before abreDocumento, the station's row is read before its client
// is replaced, and that client is given back when the method ends.
bool TCaixaImpressao::NotaVenda(const QString& TabCab, const QString& TabDet, const QString& Empresa,
                                const VendaRecibo& Venda, const QString& Modo_, QObject* Origem_, double Troco_,
                                const QString& TipoForcado, const QString& TabReceber, const QString& TipoDocumento) {
  const Relogio relogio(*this);
  // falhou keeps the first reason it gets, so one left from an earlier print would be quoted for
  // this document.
  falha_.clear();
  venda_ = Venda;
  // Must be settled before balcaoDaNota is called below, which decides by guardado_ whether the
  // payments come from the work row or from the till's rows.
  if (Venda.Guardado) guardado_ = true;
  const QString& Numero = venda_.Numero;
  Origem = Origem_;
  // The document goes to the session's printer of consumer notes; a raw
  // receipt too, when that printer is installed.
  const QString& notaConsumidor = sessao_.Config.ImpressoraNotaConsumidor;
  if (!notaConsumidor.isEmpty()) {
    SelecionaImpressora(notaConsumidor, QStringLiteral("Caixa"), QStringLiteral("laser"));
    // Without the installed check the raw printer would be pointed at a name the system does not
    // know; when the check fails it keeps the printer it had.
    if (notaConsumidorInstalada()) bruto_.PrinterName = TiraEspacos(notaConsumidor);
  }
  Troco = Troco_;
  Modo = Modo_;
  tabCab_ = TabCab.toLower();
  tabDet_ = TabDet.toLower();
  empresa_ = Empresa;
  numero_ = Numero;
  abreDocumento();
  // Read before the update below, as it holds the client that has to be given back.
  const Registro estacao = Balcao(sessao_);
  const Registro cf = balcaoDaNota(tabCab_, Empresa, Numero);
  // The header work row belongs to the sale in progress at this workstation:
  // the printed document lends it its client for the layouts only, and the row
  // gets its own back once they ran (a reprint made while another sale is being
  // entered leaves that sale with its client).
  std::optional<QString> clienteDaEstacao;
  if (cf[QStringLiteral("cpf")].isEmpty()) {
    venda_.Cliente = Txt(Cliente, QStringLiteral("fantasia"));
    // The old client is remembered only when it differs. With CLIENTE A in the row and a reprint
    // for CLIENTE B, the row shows B while the layouts run and A afterwards; with the same client
    // on both there is nothing to restore.
    if (estacao.Existe() && estacao[QStringLiteral("cliente")] != venda_.Cliente)
      clienteDaEstacao = estacao[QStringLiteral("cliente")];
    ExecutaNaEstacao(sessao_, QStringLiteral("update ") + TabelaBalcao(sessao_) + QStringLiteral(" set cliente=") +
                                  EntreAspas(venda_.Cliente));
  }
  // The guard runs on each return and also when a layout throws. Its own errors are swallowed
  // because it runs inside a destructor, where an escaping exception would end the program.
  const auto devolveCliente = qScopeGuard([&] {
    if (!clienteDaEstacao) return;
    try {
      ExecutaNaEstacao(sessao_, QStringLiteral("update ") + TabelaBalcao(sessao_) + QStringLiteral(" set cliente=") +
                                    EntreAspas(*clienteDaEstacao));
    } catch (...) {
    }
  });
  const QString& papel = sessao_.Config.CaixaPapel;
  // Two forms of the setting are compared below: tipo, passed through TiraEspacos, and papel as
  // stored, used for the sheet sizes. A new paper name must be tested against the form it is
  // stored in.
  const QString tipo = TiraEspacos(papel);
  const QString forcado = TiraEspacos(TipoForcado);
  const bool os = tabCab_.toUpper() == QLatin1String("OS");
  // A document kind for the layouts that print one: the caller's, else by the table.
  tipoDocumento_ = !TipoDocumento.isEmpty() ? TipoDocumento
                   : os                     ? QStringLiteral("Ordem de Serviço")
                                            : QStringLiteral("Venda");
  const QString& documento = tipoDocumento_;
  // Each copy is printed again from the stored rows.
  auto porVia = [&](const std::function<bool()>& f) {
    // Runs a layout once per copy. The rows opened before the first copy serve it, and later
    // copies reopen them because the layout has moved through the datasets. In "f() && ok" the
    // call stands first on purpose: written the other way round, one failed copy would keep the
    // remaining ones from being printed.
    bool ok = true;
    for (int v = 0; v < Vias; ++v) {
      if (v > 0) abreDocumento();
      ok = f() && ok;
    }
    return ok;
  };
  // The names are UTF-8 literals, several with accents, hence the explicit conversion before
  // comparing.
  auto e = [&](const char* t) { return tipo == QString::fromUtf8(t); };
  bool ok = true;
  // Branches that want fecha_ false set it after their layout has run, so the value left is the
  // branch's, whatever the layout wrote in it.
  fecha_ = true;
  // The order of the tests is the precedence. The service order's own FastReport setting comes
  // first, then the two layouts a caller can force, then the paper setting. With "EPSON TM-T20"
  // configured and "Bobina Térmica 41 colunas" forced, the 41-column layout prints; any other
  // forced name has no effect here.
  if (sessao_.Config.CaixaPapelOrdemServico == QStringLiteral("Bobina Térmica FastReport") && os) {
    // This layout receives the number of copies itself; wrapping it in porVia would multiply them,
    // 2 copies becoming 4.
    ok = BalcaoFastReportImp(QStringLiteral("Ordem de serviço"), tabCab_, tabDet_, Empresa, Numero,
                             QStringLiteral("recpag"), QString(), Troco, Vias);
    fecha_ = false;
  } else if (tipo == QStringLiteral("Genérica 48 colunas descrição em 2 linhas") ||
             forcado == QStringLiteral("Genérica 48 colunas descrição em 2 linhas")) {
    ok = porVia([&] {
      return Generica48Desc2linhas(QStringLiteral("Caixa"), tabCab_, tabDet_, Empresa, Numero, Modo, TabReceber);
    });
  } else if (tipo == QStringLiteral("Bobina Térmica 41 colunas") ||
             forcado == QStringLiteral("Bobina Térmica 41 colunas")) {
    ok = porVia([&] {
      return TermicaBobina4200_41col_8pixs(QStringLiteral("Venda"), tabCab_, tabDet_, Empresa, Numero,
                                           QStringLiteral("recpag"));
    });
    fecha_ = false;
  } else if (!os && e("Bobina Térmica FastReport")) {
    ok = BalcaoFastReportImp(QStringLiteral("Venda"), tabCab_, tabDet_, Empresa, Numero, QStringLiteral("recpag"),
                             QString(), Troco, Vias);
    fecha_ = false;
  } else if (e("Bobina Térmica 48 colunas")) {
    ok = porVia([&] {
      return TermicaBobina4200_48col_7pixs(QStringLiteral("Venda"), tabCab_, tabDet_, Empresa, Numero,
                                           QStringLiteral("recpag"), QString());
    });
  } else if (e("Térmica 48 colunas descrição em 2 linhas")) {
    ok = porVia(
        [&] { return Termica48Desc2linhas(TipoDocumento, tabCab_, tabDet_, Empresa, Numero, Modo, TabReceber); });
  } else if (papel == QLatin1String("A5")) {
    NotaSimplesA5();
  } else if (papel == QLatin1String("A4") || papel == QLatin1String("ESPECIAL COM DOLAR") ||
             papel == QLatin1String("CARTA") || papel == QLatin1String("PERSONALIZADO")) {
    // The screen the print was asked from is minimised while the sheet layout runs and restored
    // afterwards; without an origin both calls do nothing.
    MinimizaOrigem(Origem, true);
    ImprimirNotaA4();
    MinimizaOrigem(Origem, false);
  } else if (e("BOBINA DIRETO NA IMPRESSORA")) {
    ok = porVia([&] { return ImprimirBobinaDiretoImpressora(documento); });
  } else if (e("CARTA RAPIDO")) {
    ok = porVia([&] { return ImprimirCartaRapido(documento); });
  } else if (e("CARTA RAPIDO COMPRIMIDA")) {
    ok = porVia([&] { return ImprimirCartaRapidoComprimida(documento, Txt(VendaX, QStringLiteral("numero"))); });
  } else if (e("BOBINA")) {
    ok = porVia([&] { return ImprimirBobina(QStringLiteral("Caixa"), tabCab_, tabDet_, Empresa, Numero); });
  } else if (e("BOBINA 16 cm")) {
    ok = porVia([&] { return ImprimirBobina16(); });
  } else if (e("BEMATECH - TERMICA")) {
    ok = porVia([&] { return ImprimirBobina12cmSemBarra(QStringLiteral("CaixaTermica")); });
  } else if (e("BOBINA 10 cm")) {
    ok = porVia([&] { return ImprimirBobina10Cm(QStringLiteral("Caixa")); });
  } else if (e("BOBINA 12 cm")) {
    ok = porVia([&] { return ImprimirBobina12cm(QStringLiteral("Caixa"), tabCab_, tabDet_, Empresa, Numero); });
  } else if (e("BOBINA 15 cm")) {
    // Nothing is printed for this type.
  } else if (e("BEMATECH - MP20CI")) {
    ok = porVia([&] { return ImprimirBobina12cmSemBarra(QStringLiteral("CaixaCI")); });
  } else if (e("BEMATECH - MP20MI") || e("BOBINA 12 cm sem Código de Barra")) {
    ok = porVia([&] { return ImprimirBobina12cmSemBarra(QStringLiteral("CaixaMI")); });
  } else if (e("EPSON TM-T20")) {
    ok = porVia([&] { return ImprimirEpsonT20(QStringLiteral("Caixa"), tabCab_, tabDet_, Empresa, Numero); });
  } else if (e("BEMATECH - MP4200 2 Linhas")) {
    ok = porVia([&] {
      return TermicaBobina4200_48col_7pixs2L(QStringLiteral("Caixa"), tabCab_, tabDet_, Empresa, Numero, QString(),
                                             QString());
    });
    fecha_ = false;
  } else if (e("BEMATECH - MP4200")) {
    ok = porVia([&] {
      return TermicaBobina4200_48col_7pixs(QStringLiteral("Caixa"), tabCab_, tabDet_, Empresa, Numero, QString(),
                                           QString());
    });
    fecha_ = false;
  } else if (e("Papel de cartão de crédito")) {
    // The card slip is composed once into texto_ and that same text is sent for each copy, unlike
    // the porVia layouts, which read the rows again.
    ImprimirBobinaCartao(QStringLiteral("Caixa"), tabCab_, tabDet_, Empresa, Numero);
    for (int v = 0; v < Vias; ++v) ok = imprimeMemo(QStringLiteral("cartaocredito"), 7) && ok;
  } else if (e("BOBINA 7 cm")) {
    ok = porVia([&] { return ImprimirBobina7cm(QStringLiteral("Caixa"), tabCab_, tabDet_, Empresa, Numero); });
  } else {
    // A paper name none of the tests knows prints nothing; ok is still true, so no failure is
    // told.
    fecha_ = false;
  }
  return AvisaSeFalhou(ok, Numero, QStringLiteral(" e imprima de novo em Reimprimir Venda"));
}

// Turns a failed print into the message the user sees and hands the result back. Conselho is
// joined directly after "Verifique a impressora" and before " !!!", so it must begin with its own
// space, as NotaVenda's does.
bool TCaixaImpressao::AvisaSeFalhou(bool Ok, const QString& Numero, const QString& Conselho) {
  if (Ok) return true;
  falhou(QString());  // a layout that failed without a reason of its own names the default one
  MostraMensagem(sessao_.Apelido() + QStringLiteral(", não foi possível imprimir o comprovante de ") + Numero +
                     QStringLiteral(" (") + falha_ + QStringLiteral("). Verifique a impressora") + Conselho +
                     QStringLiteral(" !!!"),
                 QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  return false;
}

// Prints a sale of the session's company with the defaults: no forced layout, so the paper setting
// decides, no change, and an empty document kind, which NotaVenda turns into "Venda".
bool TCaixaImpressao::Executar(const VendaRecibo& Venda) {
  return NotaVenda(QStringLiteral("Venda"), QStringLiteral("VendaDet"), sessao_.Empresa, Venda, QStringLiteral("P"),
                   nullptr, 0, QString(), QString(), QString());
}

// ---------------------------------------------------------------------------
// Cash drawer
// ---------------------------------------------------------------------------

namespace {
// ESC p with its three parameter bytes, the ESC/POS command that pulses the drawer. It is joined
// character by character because one of the bytes is zero, which would end an ordinary string
// literal.
const QString PulsoGaveta = QString(QChar(0x1B)) + QChar(0x70) + QChar(0x00) + QChar(0x0A) + QChar(0x64);
}

// The pulse travels as a one-line raw job, so a failure to open, write or close that job is what
// false means; it tells nothing about the drawer itself.
bool TCaixaImpressao::AbrirGavetaEpsonRede() { return enviaBruto({PulsoGaveta}, true); }

bool TCaixaImpressao::AbrirGavetaNaoFiscal(const QString& Tipo) {
  falha_.clear();
  const bool epson = MaiusculoSemAspas(Tipo).contains(QLatin1String("EPSON"));
  // Every kind opens the drawer with the pulse, in one job on the default
  // printer; Epson kinds send it twice.
  bool ok = AbrirGavetaEpsonRede();
  // The second pulse is sent even if the first failed, because the call stands before "&& ok"; the
  // answer is true only when both were sent.
  if (epson) ok = AbrirGavetaEpsonRede() && ok;
  fecha_ = true;
  return ok;
}

// ---------------------------------------------------------------------------
// Vouchers
// ---------------------------------------------------------------------------

namespace {
// The default line holds one space; callers that want truly empty lines pass QString().
QStringList brancos(int n, const QString& linha = QStringLiteral(" ")) {
  QStringList l;
  for (int i = 0; i < n; ++i) l << linha;
  return l;
}
}  // namespace

// Only prints: the amount is not stored anywhere here. The name is cut to 46 characters before
// centring, so that a long one does not spill over the slip's width.
bool TCaixaImpressao::ImprimirTroco(Currency Valor) {
  const Relogio relogio(*this);
  falha_.clear();
  QStringList l = brancos(4);
  l << Centro(Plano(sessao_.Config.LinhaEmpresa1).left(46), 46) << QStringLiteral(" ") << QStringLiteral(" ");
  l << QString(SO) + QStringLiteral(" Data:") + agora_.DataTexto << QStringLiteral(" ");
  l << QString(SO) + QStringLiteral(" Valor:") + sessao_.Config.SimboloMoeda + QStringLiteral(" ") +
           Din(double(Valor));
  l << brancos(4, QString()) << LinhaPropaganda(46).leftJustified(46) << brancos(4, QString());
  fecha_ = false;
  return enviaBruto(l, true);
}

// Works in a fixed order: check the amount, store the till movement, log it, then print. Every
// refusal before the printing returns false with nothing printed. A false from the printing itself
// means the movement is already stored, so calling again would store a second one.
bool TCaixaImpressao::ImprimirContraVale(const QString& Tipo, const QString& Impressora, const QString& Venda,
                                         const QString& Valor, const QString& Cliente_, const QString& Vendedor,
                                         const QString& Documento) {
  const Relogio relogio(*this);
  falha_.clear();
  fecha_ = true;
  // The voucher is the customer's credit: it is printed only once its till
  // movement is stored, and the amount must be a number as typed.
  const NumeroDigitado lido = LeNumeroDigitado(TiraEspacos(Valor));
  if (!lido.Valido) {
    MostraMensagem(TextoNumeroRecusado(sessao_.Apelido(), QStringLiteral("Valor"), lido) +
                       QStringLiteral(" O contra vale não foi gravado nem impresso."),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return falhou(QStringLiteral("valor inválido"));
  }
  QString erro;
  try {
    // The movement is tied to the sale by its number with the suffix "-F00": sale 123 is stored as
    // 123-F00. Date and time come from agora_, so the row and the printed slip agree.
    const qint64 gravadas = ExecutaSqlLancamento(
        QStringLiteral("insert into caixa (Empresa,cliente,NumeroCaixa,NumeroDocumento,DataEmissao,"
                       "DataHoraEmissao,Documento,valor,FormaPagamento,vendedor,operador) values "
                       "(:empresa,:cliente,:caixa,:numdoc,:data,:datahora,:documento,:valor,'CONTRA VALE',"
                       ":vendedor,:operador)"),
        {{QStringLiteral("empresa"), QVariant(sessao_.Empresa)},
         {QStringLiteral("cliente"), QVariant(Cliente_)},
         {QStringLiteral("caixa"), QVariant(sessao_.Maquina)},
         {QStringLiteral("numdoc"), QVariant(Documento)},
         {QStringLiteral("data"), QVariant(DataSqlSemAspas(agora_.DataTexto))},
         {QStringLiteral("datahora"), QVariant(DataHoraSqlSemAspas(agora_.DataHoraTexto))},
         {QStringLiteral("documento"), QVariant(Venda + QStringLiteral("-F00"))},
         {QStringLiteral("valor"), QVariant(NumeroSql(double(Currency(lido.Valor))))},
         {QStringLiteral("vendedor"), QVariant(Vendedor)},
         {QStringLiteral("operador"), QVariant(sessao_.Apelido())}},
        sessao_.Rede);
    // An insert that raises no error but does not report exactly one row is treated as not stored,
    // and the voucher is refused.
    if (gravadas != 1) erro = QStringLiteral("o servidor não gravou o lançamento");
  } catch (const EDatabaseError& e) {
    // A conflict of the transaction is passed on instead of being told here: the work around this
    // call has to deal with it, while any other database error becomes a refusal with its text.
    if (ConflitoDaTransacao(sessao_.Rede, e)) throw;
    erro = e.Message();
  }
  if (!erro.isEmpty()) {
    MostraMensagem(sessao_.Apelido() + QStringLiteral(", o contra vale da venda ") + Venda +
                       QStringLiteral(" não foi gravado no caixa (") + erro +
                       QStringLiteral("): nada foi impresso !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return falhou(erro);
  }
  // Logged after the insert has succeeded, so the log does not name a voucher the till lacks. It
  // quotes Valor as typed, as the slip does, while the row holds the number read from it.
  GravaLog(AutorLogDaSessao(sessao_), QStringLiteral("Contra Vale"), Venda + QStringLiteral("   Valor ") + Valor);
  if (ExisteImpressora(Impressora, QStringLiteral("N"), QStringLiteral("Impressora"))) AtivaImpressora(Impressora, -1);
  // Hours and minutes only: 14:35:20 becomes 14:35.
  const QString hora = agora_.HoraTexto.left(5);
  // Looks for Tipo inside one joined list of names, so a part of a name matches too. The empty
  // type is excluded first because every string contains the empty one, which would send it to
  // this 31-column layout instead of the 48-column text below.
  if (!Tipo.isEmpty() && QStringLiteral("EPSON TM-T20,EPSON TM-T81,Bematech - MP4000TH,Bematech - MP4200TH,Bematech - "
                                        "MP20MI,Bematech - MP2100TH,Bematech - MP2500TH")
                             .contains(Tipo)) {
    QStringList& m = texto_;
    // Unlike the debt acknowledgement, which adds to texto_, the voucher is a slip of its own and
    // must start from an empty text.
    m.clear();
    m << brancos(LinhasTopo(sessao_.Config)) << Rep(u'-', 31);
    for (const QString& e : {sessao_.Config.LinhaEmpresa1, sessao_.Config.LinhaEmpresa2, sessao_.Config.LinhaEmpresa3})
      m << Centro(Plano(e), 31);
    m << Rep(u'-', 31) << QStringLiteral("Data    :") + agora_.DataTexto + QStringLiteral("  Hora : ") + hora;
    m << QStringLiteral("Operador:") + TiraEspacos(Plano(sessao_.Apelido().left(21)));
    m << QStringLiteral("Numero Venda:") + Venda << Rep(u'-', 31);
    m << QStringLiteral("  Contra Vale R$ ") + Valor << Rep(u'-', 31) << brancos(LinhasRodape(sessao_.Config));
    return imprimeMemo(Tipo, 10);
  }
  QStringList l = brancos(LinhasTopo(sessao_.Config));
  l << QString(SI) + QChar(0x20) << QString(DC2) + DC4;
  l << QString(ESC) + SI + ESC + SO + Plano(sessao_.Config.LinhaEmpresa1).left(25) + DC2 + DC4;
  l << Centro(Plano(sessao_.Config.LinhaEmpresa2), 48) << Centro(Plano(sessao_.Config.LinhaEmpresa3), 48)
    << Rep(u'-', 48);
  l << QString(DC4) + QStringLiteral("Data    :") + agora_.DataTexto + QStringLiteral("  Hora : ") + hora;
  l << QStringLiteral("Operador:") + TiraEspacos(Plano(sessao_.Apelido().left(38)));
  l << QStringLiteral("Numero Venda:") + Venda << Rep(u'-', 48);
  l << QString(SO) + QStringLiteral("  Contra Vale R$ ") + Valor << QString(DC4) + Rep(u'-', 48)
    << brancos(LinhasRodape(sessao_.Config));
  return enviaTextoDos(l);
}

// Has three outcomes by printer type: lines added to the text being composed, a raw job of its
// own, or nothing. Due date, amount and remaining credit appear only in the raw job.
bool TCaixaImpressao::ImprimirReconhecimentoDivida(const QString& Documento, const QString& Cliente_,
                                                   const QString& Vencimento, Currency Valor,
                                                   const QString& CreditoRestante, const QString& Tipo,
                                                   const QString&) {
  const Relogio relogio(*this);
  fecha_ = false;
  const Registro c = ClienteDoDocumento(sessao_, Cliente_, sessao_.Empresa, QStringLiteral("recno,codigo,atividade"));
  const QString codigo = c[QStringLiteral("codigo")], atividade = c[QStringLiteral("atividade")];
  if (Tipo == QStringLiteral("Térmica 48 colunas descrição em 2 linhas") ||
      Tipo == QStringLiteral("Genérica 48 colunas descrição em 2 linhas") || Tipo == QLatin1String("EPSON TM-T20") ||
      Tipo == QLatin1String("Bematech - MP4200TH")) {
    // The lines are added after what texto_ already holds and nothing is sent here. The true
    // answer means that the text is ready; the caller still has to print it, and clearing texto_
    // here would lose the receipt it follows.
    QStringList& m = texto_;
    m << QString() << QStringLiteral("------- Termo de reconhecimento de dívida ------") << QString();
    m << QStringLiteral("  Declaro reconhecer o débito deste cupom anexo ");
    m << QStringLiteral("Número: ") + Documento + QStringLiteral(" como líquido e certo ");
    m << QStringLiteral("referente a aquisição de mercadorias e/ou servi-") << QStringLiteral("ços recebidos. ");
    m << QString() << QString() << QStringLiteral("Ass:--------------------------------------------");
    m << QStringLiteral("    ") + Cliente_.left(45);
    if (!codigo.isEmpty()) m << QStringLiteral("cód:") + codigo;
    if (!atividade.isEmpty()) m << QStringLiteral("Atv:") + atividade;
    m << QString() << QStringLiteral("Data   : ") + agora_.DataTexto + QStringLiteral("  Hora : ") + agora_.HoraTexto;
    m << brancos(6, QString());
    return true;
  }
  if (Tipo == QLatin1String("BEMATECH - MP20MI")) {
    QStringList l{QStringLiteral(" "),
                  QString(DC2) + QStringLiteral("  Declaro reconhecer o Debito deste cupom como  "),
                  QStringLiteral(" Liquido e certo referente a aquisicao de mercadorias "),
                  QStringLiteral(" e/ou servicos recebidos."),
                  QStringLiteral(" "),
                  QStringLiteral("Numero: ") + Documento,
                  QStringLiteral(" CREDITO RESTANTE..: ") + CreditoRestante,
                  QStringLiteral(" VENCIMENTO........: ") + Vencimento,
                  QStringLiteral(" VALOR.............: ") + Din(double(Valor))};
    l << brancos(3) << QStringLiteral("ASS:--------------------------------------------");
    l << QStringLiteral("       ") + Cliente_ << QStringLiteral("       ") + codigo;
    l << QStringLiteral("       ") + atividade << brancos(7);
    // Sent to the printer bruto_ is already set to, not to the default one, so that the
    // acknowledgement comes out where the receipt's raw output goes.
    return enviaBruto(l, false);
  }
  // Other printer types have no acknowledgement, which is not a failure.
  return true;
}

// Builds the slip of a service order from its stored rows, 42 columns wide, and sends it as memo
// text. It reads the order itself and does not use the datasets of abreDocumento.
bool TCaixaImpressao::BobinaComprovanteServico(const QString& Numero, const QString& Empresa) {
  const Relogio relogio(*this);
  falha_.clear();
  fecha_ = true;
  const Registro os(sessao_.Rede, QStringLiteral("select * from os where numero = ") + EntreAspas(Numero) +
                                      QStringLiteral(" and empresa=") + EntreAspas(Empresa));
  const Registro emp(sessao_.Rede, QStringLiteral("select telefone,vendadados,empresanomecompleto from empresa where "
                                                  "descricao=") +
                                       EntreAspas(Empresa) + QStringLiteral(" limit 0,1"));
  // The company's own data go first; a blank field falls back to the heading lines of the
  // session's settings.
  const QString endereco =
      emp[QStringLiteral("vendadados")].isEmpty() ? sessao_.Config.LinhaEmpresa2 : emp[QStringLiteral("vendadados")];
  const QString nome = emp[QStringLiteral("empresanomecompleto")].isEmpty()
                           ? sessao_.Config.LinhaEmpresa1
                           : emp[QStringLiteral("empresanomecompleto")];
  QStringList& m = texto_;
  m.clear();
  const QString traco = Rep(u'-', 42);
  m << traco
    << QStringLiteral("Data:") + agora_.DataTexto + Rep(u' ', 14) + QStringLiteral("Hora:") +
           FormatDateTime(QStringLiteral("hh:nn:ss"), agora_.DataHora);
  m << Rep(u'*', 42) << Centro(Plano(nome), 42) << Rep(u'*', 42) << endereco;
  m << QStringLiteral("Telefone:") + emp[QStringLiteral("telefone")] << QStringLiteral("Numero:") + Numero << traco;
  m << QStringLiteral("         COMPROVANTE DE SERVICOS          ") << traco;
  m << QStringLiteral("Cliente:") + TiraEspacos(Plano(os[QStringLiteral("Cliente")]));
  const Registro cli(sessao_.Rede,
                     QStringLiteral("select fantasia,nome,cpf,cgc,FoneResidencial,FoneComercial from cliente "
                                    "where fantasia = ") +
                         EntreAspas(os[QStringLiteral("Cliente")]) +
                         EmpresaPrimeiroSql(QStringLiteral("empresa"), EntreAspas(Empresa)));
  if (cli.Existe()) {
    auto p = [](const QString& t) { return TiraEspacos(Plano(t)); };
    if (Plano(cli[QStringLiteral("nome")]) != Plano(cli[QStringLiteral("fantasia")]))
      m << QStringLiteral("Razao Social:") + p(cli[QStringLiteral("nome")]);
    // A CPF that is blank or made only of zeros reads as 0 and counts as absent, so the client is
    // shown with the CNPJ line instead.
    if (InteiroDoTexto(SoNumeros(cli[QStringLiteral("cpf")], 15).trimmed()).value_or(0) != 0)
      m << QStringLiteral("CPF:") + p(cli[QStringLiteral("cpf")]);
    else m << QStringLiteral("CNPJ:") + p(cli[QStringLiteral("cgc")]);
    if (!cli[QStringLiteral("FoneResidencial")].isEmpty())
      m << QStringLiteral("Telefone Residencial:") + p(cli[QStringLiteral("FoneResidencial")]);
    if (!cli[QStringLiteral("FoneComercial")].isEmpty())
      m << QStringLiteral("Telefone Comercial:  ") + p(cli[QStringLiteral("FoneComercial")]);
  }
  m << traco << QStringLiteral("Qtde|  Valor Unitario  |    Total Item    ") << traco;
  TZQuery it(sessao_.Rede);
  AbreConsulta(&it, sessao_.Rede,
               QStringLiteral("select Qtde,Detalhada,tipo,PrecoVenda,total from osdet where numero = ") +
                   EntreAspas(Numero) + QStringLiteral(" and empresa=") + EntreAspas(Empresa) +
                   QStringLiteral(" order by recno"));
  // Cuts the text to n and puts half of the free space before it, none after it. With n = 4, "2"
  // gets (4 - 1) / 2 = 1 space and becomes " 2", so the next column starts right after the text
  // and shifts with its length.
  auto meio = [](const QString& t, int n) -> QString {
    const QString c = t.left(n);
    return QString((n - c.size()) / 2, QLatin1Char(' ')) + c;
  };
  for (it.First(); !it.Eof(); it.Next()) {
    // Lines of tipo "R" are not listed. The discount and total below come from the order's header,
    // not from a sum made here, so skipping lines does not alter them.
    if (Txt(it, QStringLiteral("tipo")) == QLatin1String("R")) continue;
    m << meio(Qtd(Num(it, QStringLiteral("Qtde"))), 4) +
             meio(sessao_.Config.SimboloMoeda + Din(Num(it, QStringLiteral("PrecoVenda"))), 23) +
             meio(sessao_.Config.SimboloMoeda + Din(Num(it, QStringLiteral("total"))), 33);
    m << Txt(it, QStringLiteral("Detalhada")) << traco;
  }
  it.Close();
  m << QStringLiteral("DESCONTO:") + Rep(u' ', 21) + sessao_.Config.SimboloMoeda +
           Din(os.Num(QStringLiteral("DescontoTotal")));
  m << QStringLiteral("TOTAL A PAGAR:") + Rep(u' ', 16) + sessao_.Config.SimboloMoeda +
           Din(os.Num(QStringLiteral("total")));
  m << traco << QStringLiteral("          Entrega a partir de:            ");
  // The order is ready when its last service is, hence the latest terminoservico among its lines.
  // MAX without matching or dated lines still answers one row, with a null date.
  const Registro termino(sessao_.Rede, QStringLiteral("SELECT MAX(terminoservico) AS data FROM osdet WHERE numero=") +
                                           EntreAspas(os[QStringLiteral("Numero")]) + QStringLiteral(" and empresa=") +
                                           EntreAspas(Empresa));
  m << QStringLiteral("     Data e Hora:") + termino[QStringLiteral("data")] << traco;
  m << QStringLiteral("              Area Passada:               ")
    << QStringLiteral("Hora:___:___                              ");
  m << QString() << QStringLiteral("Passadeira:_______________________________") << QString() << traco;
  m << QStringLiteral("                 ATENCAO                  ")
    << QStringLiteral("Obs:") + Plano(os[QStringLiteral("Observacao")]);
  m << traco << QString() << QStringLiteral("    Este Cupom nao tem validade Fiscal    ") << traco << QString();
  // The slip passes neither a printer type nor a font size, leaving both to
  // ConfiguraMemoImpressora; a failure is kept in falha_ and answered as false, with no message
  // shown here.
  return imprimeMemo(QString(), 0);
}
