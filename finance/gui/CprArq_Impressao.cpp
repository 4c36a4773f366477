// The accounts screen's print panel and what it runs (the list layouts, the
// text export, the totals per party and month, the duplicates and the full
// invoice, the cheque copy, the program's templates and the user's print
// types), the cheque button and the custody panel. The rules are in
// finance/CprImpressaoRegras.h and finance/ChequeRegras.h; the printed forms
// in finance/gui/CprListagens.h.
#include <QCoreApplication>
#include <QColor>
#include <QFileInfo>
#include <QListWidget>
#include <QScopeGuard>
#include <cmath>

#include "common/UntFuncoesGenericas_Email.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/LinhaDaEmpresa.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "finance/CprArqRegras.h"
#include "finance/ChequeRegras.h"
#include "finance/SituacaoLancamento.h"
#include "finance/CprImpressaoRegras.h"
#include "finance/CprRecibo.h"
#include "common/gui/DireitosDoPrograma.h"
#include "finance/gui/CprArq.h"
#include "finance/gui/CprBaixaUnica.h"
#include "finance/gui/CprCheque.h"
#include "finance/gui/CprListagens.h"
#include "finance/gui/UntFuncoesFinanceiro_Impressao.h"
#include "finance/CprNfeServico.h"
#include "common/SessaoPrograma.h"
#include "tables/gui/UntFuncoesTabelas.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"
#include "reports/DbFastReport.h"

namespace {

// The zeros in the mask force two decimals, so a value of 0 still prints with its digits instead
// of coming out blank.
QString moedaImpCpr(double v) { return FormatFloat(QStringLiteral("#,##0.00"), v); }

}  // namespace

// Three buttons share EscolheImpressao, which tells them apart by its Sender. BtSigaImprimir,
// activating a title in the list and Alt+S in teclaImpressao all end in imprimirClick, so a change
// there reaches the three ways of running a listing.
void TCprContas::ligaImpressao() {
  // MontarCprFast and listagemTemplate repeat this call before they use a template. totalPor and
  // GerarFaturaCompleta do not, so for them this one at wiring time is what comes first.
  RegistraModelosContas();
  const std::pair<QWidget*, kv::NotifyEvent> cliques[] = {
      {BtImprimir, [this](QObject* s) { EscolheImpressao(s); }},
      {BtImprime, [this](QObject* s) { EscolheImpressao(s); }},
      {BtPreview, [this](QObject* s) { EscolheImpressao(s); }},
      {BtSigaImprimir, [this](QObject*) { imprimirClick(); }},
      {BtSaidaImprimir, [this](QObject*) { BtSaidaImprimirClick(); }},
      {DefineImpressora1, [this](QObject*) { DefineImpressora1Click(); }},
      {BtCheque, [this](QObject*) { ChequeClick(); }},
      {BtCustodia, [this](QObject*) { CustodiaClick(); }},
      {BtNfeServico, [this](QObject*) { BtNfeServicoClick(); }},
      {SigaCustodia, [this](QObject*) { SigaCustodiaClick(); }},
      {PreviewCustodia, [this](QObject*) { PreviewCustodiaClick(); }},
  };
  for (const auto& [controle, acao] : cliques) kv::Eventos(controle)->OnClick = acao;
  // The captions are separate labels, so a click on the text has to be passed on to its check box
  // by hand.
  kv::Eventos(LbApenasSelecionado)->OnClick = [this](QObject*) { CkApenasSelecionado->toggle(); };
  kv::Eventos(LbFastReport)->OnClick = [this](QObject*) { CkFr3->toggle(); };
  // These two are plain Qt signals and not kv events. An exception must not leave a Qt slot, hence
  // the guarded wrapper around both handlers. Moving through the titles keeps the marked-rows
  // option in step with the title under the cursor.
  QObject::connect(CbTipoListagem, &QListWidget::currentRowChanged, this, [this](int) { kv::guarded([this] { CbTipoListagemClick(); }); });
  QObject::connect(CbTipoListagem, &QListWidget::itemActivated, this, [this](QListWidgetItem*) { kv::guarded([this] { imprimirClick(); }); });
  // The palette is copied, changed and set back, so the label keeps its other colours. The
  // session's colours are read here once, when the panel is wired.
  QPalette titulo = LbTituloImprimir->palette();
  titulo.setColor(QPalette::Window, kv::CorQt(Sessao.CorSolida));
  titulo.setColor(QPalette::WindowText, kv::CorQt(Sessao.CorFonteSolida));
  LbTituloImprimir->setPalette(titulo);
}

// Over the print panel: Esc leaves it, Alt+S runs it (the screen's Alt letters
// open it and the cheque through their buttons).
bool TCprContas::teclaImpressao(int& Key, TShiftState Shift) {
  // Returning false lets the key go on to the rest of the screen. While the panel shows, a key it
  // handles is set to 0 as well as answered with true, so that it is not acted on twice.
  if (!PnImprimir->isVisible()) return false;
  if (Key == VK_ESCAPE) {
    Key = 0;
    BtSaidaImprimirClick();
    return true;
  }
  if ((Shift & ssAlt) && Key == 'S') {
    Key = 0;
    imprimirClick();
    return true;
  }
  return false;
}

// The marks as text, in the form in which a row's recno field is read, so that a row can be tested
// with a plain contains. Being a set, it keeps no order: callers that need one walk the list and
// test each row against it.
QSet<QString> TCprContas::marcasImpressao() const {
  QSet<QString> m;
  for (qint64 r : RecnosMarcados(Sessao)) m.insert(QString::number(r));
  return m;
}

// Walks the screen's own dataset, so the user's row moves during the loop and is found again by
// its record number at the end. A closed or empty list returns before the cursor is touched.
QList<qint64> TCprContas::recnosDaLista() {
  QList<qint64> lista;
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active() || r.IsEmpty()) return lista;
  const QString atual = r.FieldByName(QStringLiteral("recno"))->AsString();
  for (r.First(); !r.Eof(); r.Next()) lista << r.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  r.Locate(QStringLiteral("recno"), atual, {});
  return lista;
}

// The result keeps the list's order, not the order of marking. With marks 7, 3 and 99 over a list
// of 3, 5 and 7 it gives 3 and 7: the mark on 99, a row not listed, is dropped but stays in the
// marks table.
QList<qint64> TCprContas::marcadosDaLista() {
  const QList<qint64> marcas = RecnosMarcados(Sessao);
  QList<qint64> r = recnosDaLista();
  r.removeIf([&marcas](qint64 n) { return !marcas.contains(n); });
  return r;
}

// ---- The panel

void TCprContas::EscolheImpressao(QObject* Sender) {
  // Only BtImprime gives "P"; BtImprimir and BtPreview both give "V". The value outlives the
  // panel: MontaImpressao reads it when the listing runs and PreviewCustodiaClick reads whatever
  // was chosen last.
  ModoImpressao = Sender == BtImprime ? QStringLiteral("P") : QStringLiteral("V");
  TZQuery& r = Arquivos->RecPag;
  // An open edit is handed to GravarClick first, because several listings run queries of their own
  // on the database and would not see values still held in the edit buffer.
  if (r.State() == dsEdit || r.State() == dsInsert) GravarClick();
  // Taken before the list is cleared, since the item holding the text is destroyed by clear. It
  // lets the panel reopen on the title used last.
  const QString escolhido = CbTipoListagem->currentItem() ? CbTipoListagem->currentItem()->text() : QString();
  {
    // Clearing and refilling would fire currentRowChanged along the way, with the list half built.
    // The signals are held back inside this block and CbTipoListagemClick is called once by hand
    // after it.
    const QSignalBlocker b(CbTipoListagem);
    CbTipoListagem->clear();
    CbTipoListagem->addItems(DadosDoTipoConta(Estado.Tipo).Listagens);
    // A user's print type with the same title as a built-in listing is not shown twice. It still
    // runs, because imprimirClick looks the template up by title after the built-in listing.
    for (const QString& t : TiposImpressaoFinanceiro(Sessao.Rede))
      if (CbTipoListagem->findItems(t, Qt::MatchExactly).isEmpty()) CbTipoListagem->addItem(t);
    const QList<QListWidgetItem*> achados = CbTipoListagem->findItems(escolhido, Qt::MatchExactly);
    // Falls back on the first title when the earlier one does not exist for this kind of account.
    // If there are no titles, item(0) is null and nothing is current, a case that
    // CbTipoListagemClick and imprimirClick both test for.
    CbTipoListagem->setCurrentItem(achados.isEmpty() ? CbTipoListagem->item(0) : achados.first());
  }
  CbTipoListagemClick();
  // The size is settled before the panel is centred, and after CbTipoListagemClick has shown or
  // hidden the marked-rows option, which changes that size.
  PnImprimir->adjustSize();
  PnImprimir->move((width() - PnImprimir->width()) / 2, (height() - PnImprimir->height()) / 2);
  PnImprimir->setVisible(true);
  PnImprimir->raise();
  CbTipoListagem->setFocus();
}

void TCprContas::CbTipoListagemClick() {
  const QString n = CbTipoListagem->currentItem() ? CbTipoListagem->currentItem()->text() : QString();
  // The second argument tells whether the title has a template of the user's; an empty title skips
  // that lookup. Hiding the box does not untick it, so the listings test its visibility along with
  // its state.
  const bool v = ApenasSelecionadosVisivel(n, !n.isEmpty() && !ModeloTipoImpressao(Sessao.Rede, n).isEmpty());
  PnExtra->setVisible(true);
  CkApenasSelecionado->setVisible(v);
  LbApenasSelecionado->setVisible(v);
}

// Serves the exit button, Esc and the end of a run in imprimirClick. For that last use it also
// gives back the normal cursor and enables the list again, beyond closing the panel. Focus is
// moved only if the screen itself is showing.
void TCprContas::BtSaidaImprimirClick() {
  PnImprimir->setVisible(false);
  PnDbgRecPag->setEnabled(true);
  Screen->SetCursor(crDefault);
  if (isVisible()) DbgRecPag->setFocus();
}

void TCprContas::DefineImpressora1Click() { AbreEscolhaImpressora(); }

// Runs the chosen title in a fixed order: save a pending edit, hide the panel, apply an open
// filter, run the built-in producer, then the user's template of the same title if there is one.
void TCprContas::imprimirClick() {
  if (!CbTipoListagem->currentItem()) return;
  const QString n = CbTipoListagem->currentItem()->text();
  Screen->SetCursor(crHourGlass);
  TZQuery& r = Arquivos->RecPag;
  if (r.State() == dsEdit || r.State() == dsInsert) GravarClick();
  PnImprimir->setVisible(false);
  // The destructor runs on the way out of the method from here on, whether by the end of the
  // switch or by an exception from a producer, so the cursor and the list come back in both cases.
  struct Fecha {
    TCprContas* t;
    ~Fecha() { t->BtSaidaImprimirClick(); }
  } fecha{this};
  // A filter panel still open is carried through before a producer is chosen, because the
  // producers below work from RecPag and Estado as they stand at that moment.
  if (PnFiltro->isVisible()) FiltroSigaClick(BtPreview);
  // CkFr3 takes part in the choice, so the same title may go to MontarCprFast with the box ticked
  // and to MontaImpressao without it.
  switch (ProdutorDaListagem(n, CkFr3->isChecked())) {
    case ProdutorListagem::Compromisso: {
      TZQuery& l = Arquivos->RecPag;
      // The current row's customer is the party the preview's e-mail starts on.
      NomeClienteEmail =
          l.Active() && !l.IsEmpty() ? l.FieldByName(QStringLiteral("cliente"))->AsString() : QString();
      // The commitment reads the listed rows by their record numbers, whole
      // numbers read from the list itself.
      QStringList ids;
      // The n inside this loop is the record number and hides the title n of the method. The title
      // is the one used again after the switch. A row whose recno does not read as a whole number
      // is left out.
      for (l.First(); !l.Eof(); l.Next())
        if (const auto n = InteiroDoTexto(l.FieldByName(QStringLiteral("recno"))->AsString())) ids << QString::number(*n);
      // The walk ends on the first row and not where the user stood, which is why the customer's
      // name for the e-mail is read before it.
      l.First();
      // An empty "in ()" is a syntax error, so a list without rows asks for record -1. Rows 12 and
      // 15 would give "recno in (12,15)".
      if (ids.isEmpty()) ids << QStringLiteral("-1");
      Screen->SetCursor(crDefault);
      ImprimeCompromissoDeposito(QStringLiteral("select * from recpag where recno in (") + ids.join(u',') +
                                     QStringLiteral(") order by documento"),
                                 QStringLiteral("financeiro"));
      break;
    }
    case ProdutorListagem::TotalPor:
      totalPor();
      break;
    case ProdutorListagem::Texto:
      exportaTexto();
      break;
    case ProdutorListagem::FaturaCompleta:
      GerarFaturaCompleta();
      break;
    case ProdutorListagem::ListaFast:
      MontarCprFast(LayoutDaListagem(n));
      break;
    case ProdutorListagem::Lista:
    case ProdutorListagem::Analitica: {
      const QString l = LayoutDaListagem(n);
      // Two layouts are handed over under their display names, and MontaImpressao compares its
      // argument with these same literals. A spelling changed here must be changed there too, or
      // the layout falls into another branch.
      MontaImpressao(l == u"CprCobranca" ? QStringLiteral("Romaneio de Cobrança")
                     : l == u"CprBoletosEmitidos" ? QStringLiteral("Boletos Emitidos")
                                                   : l);
      break;
    }
    case ProdutorListagem::Fatura:
      MontaDuplicata();
      break;
    case ProdutorListagem::CopiaCheque:
      copiaCheque();
      break;
    case ProdutorListagem::Fr3:
      // The empty title makes listagemTemplate head the report with the company's name and address
      // instead of a print type's title.
      listagemTemplate(QStringLiteral("financeiro.fr3"), QString());
      break;
    // A title with no built-in producer, such as one that exists only as a user's print type, does
    // nothing here and goes on to the template lookup below.
    case ProdutorListagem::Nenhum:
      break;
  }
  // A print type of the user bearing this title runs after the built-in one.
  const QString modelo = ModeloTipoImpressao(Sessao.Rede, n);
  if (!modelo.isEmpty()) listagemTemplate(modelo, n);
}

// ---- The list layouts

void TCprContas::MontaImpressao(const QString& Layout) {
  // Builds one of three forms and hands it over at the end. "Boletos Emitidos" runs the list's
  // query again on the main connection; the other layouts first copy the rows into this machine's
  // temprecpag and print from there. The analytical layout has a form class of its own, and the
  // rest differ only in their list definition.
  TZQuery& lista = Arquivos->RecPag;
  if (!lista.Active()) return;
  // imprimirClick has already hidden the panel, so isVisible would answer false for the box.
  // isVisibleTo asks whether it would show if the panel did, which tells whether the option was on
  // offer for the title. The same test stands in MontarCprFast and exportaTexto.
  const bool apenas = CkApenasSelecionado->isVisibleTo(PnImprimir) && CkApenasSelecionado->isChecked();
  const CabecalhoCpr cab = LeCabecalhoCpr(Sessao, EmpresaSelecionada());
  const QString titulo3 = Estado.DescricaoFiltro + (apenas ? QStringLiteral(" (apenas selecionados)") : QString());
  std::shared_ptr<TFormularioImpressao> forma;
  if (Layout == u"Boletos Emitidos") {
    // The list itself, every listed row whatever the marks.
    DefinicaoListaCpr d = DefinicaoListagemCpr(QStringLiteral("CprBoletosEmitidos"), Estado.Tipo, Estado.TituloRelatorio,
                                               Sessao.SimboloMoeda);
    d.Titulo2 = cab.Nome;
    d.Titulo3 = titulo3;
    d.Logo = cab.Logo;
    auto f = std::make_shared<TFormularioListaCpr>(Sessao.Rede, d);
    // The query is rebuilt from the screen's filter and order and opened in the form's own
    // dataset, so printing does not move the row the user is on.
    const ConsultasLista c = MontaConsultasLista(Estado.Pedido(Estado.OrdemLista));
    AbreConsultaParametros(&f->Dados, Sessao.Rede, c.Lista, c.Parametros);
    forma = f;
  } else {
    // The copy must be complete before a form opens the table below. For the collection listing
    // MediaAtrasoCobranca also comes between the two, the same place it has in MontarCprFast.
    PreencheTrabalhoListagem(Sessao, Estado.Tipo, lista, apenas, marcasImpressao(), false, Arquivos->Hoje());
    if (Layout == u"Romaneio de Cobrança") MediaAtrasoCobranca(Sessao, Arquivos->Hoje());
    const QString sql = QStringLiteral("select * from ") + Sessao.TabelaMaquina(QStringLiteral("temprecpag")) +
                        QStringLiteral(" order by recno");
    if (Layout == u"CprAnalitico") {
      auto f = std::make_shared<TFormularioAnaliticaCpr>(Sessao.Tmp, Estado.Tipo, cab, Estado.TituloRelatorio, titulo3,
                                                         Sessao.SimboloMoeda);
      AbreConsulta(&f->Dados, Sessao.Tmp, sql);
      forma = f;
    } else {
      DefinicaoListaCpr d = DefinicaoListagemCpr(Layout == u"Romaneio de Cobrança" ? QStringLiteral("CprCobranca") : Layout,
                                                 Estado.Tipo, Estado.TituloRelatorio, Sessao.SimboloMoeda);
      d.Titulo2 = cab.Nome;
      d.Titulo3 = titulo3;
      d.Logo = cab.Logo;
      auto f = std::make_shared<TFormularioListaCpr>(Sessao.Tmp, d);
      // The days overdue as the list computes them (the corrected value is the
      // printed listings', written with the row).
      const QDate hoje = Arquivos->Hoje();
      TZQuery& q = f->Dados;
      // The text, the calculated field and its handler are set before Open, because the field has
      // to be part of the dataset when it opens and the first row is calculated as soon as it is
      // read.
      q.SQL.SetText(sql);
      q.AddField(QStringLiteral("diasatraso"), ftInteger, 0, fkCalculated);
      const double multa = Sessao.MultaAtraso, juros = Sessao.JurosMora;
      // The date and the two rates are captured by value: the form runs at the end of the method,
      // after the block that declares them has ended, and references would dangle by then.
      q.OnCalcFields = [hoje, multa, juros](TDataSet* d) {
        const QVariant v = d->FieldByName(QStringLiteral("datavencimento"))->Value();
        // The due date may arrive as a date with time or as a plain date, and both are brought
        // down to the date. An empty one gives an invalid QDate, which is passed on to
        // CorrigeValor as it is.
        const QDate venc = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
        const auto c = CorrigeValor(d->FieldByName(QStringLiteral("valorprevisto"))->AsFloat(), venc, hoje, multa,
                                              juros, false, TermosCliente());
        // CorrigeValor works out more than the days, but just Dias is taken from it here.
        d->FieldByName(QStringLiteral("diasatraso"))->SetAsInteger(c.Dias);
      };
      q.Open();
      forma = f;
    }
  }
  Screen->SetCursor(crDefault);
  // The analytical layout is run with "V" whichever button opened the panel; the others follow
  // ModoImpressao.
  ExecutaFormularioFortes(forma, QStringLiteral("N"), Layout == u"CprAnalitico" ? QStringLiteral("V") : ModoImpressao, 1);
}

// The template version of the list layouts. It fills temprecpag, picks template and subtitle by
// layout, opens four numbered queries of the report module and runs the template over them. The
// templates find their data by query number, so what goes into each number must not be changed
// around.
void TCprContas::MontarCprFast(const QString& Layout) {
  TZQuery& lista = Arquivos->RecPag;
  if (!lista.Active()) return;
  const bool apenas = CkApenasSelecionado->isVisibleTo(PnImprimir) && CkApenasSelecionado->isChecked();
  PreencheTrabalhoListagem(Sessao, Estado.Tipo, lista, apenas, marcasImpressao(), true, Arquivos->Hoje());
  const QString tabela = Sessao.TabelaMaquina(QStringLiteral("temprecpag"));
  // Ties each layout to its template and to the start of its subtitle, which is completed with
  // Estado.TituloRelatorio. "CprSintetico", for example, gives cprcontassintetica.fr3 and
  // "Listagem Sintética de " followed by that title. The subtitles have accents and are read as
  // UTF-8; layout and template names are plain ASCII.
  struct {
    const char *layout, *modelo, *subtitulo;
  } const modelos[] = {{"CprSintetico", "cprcontassintetica.fr3", "Listagem Sintética de "},
                       {"CprSinteticoSemQuebrar", "cprcontassinteticaquebra.fr3", "Listagem Sintética sem quebrar texto de "},
                       {"CprHistorico", "cprcontassinteticahistorico.fr3", "Listagem Sintética com Histórico de "},
                       {"CprBoletosEmitidos", "cprcontasboletosemitidos.fr3", "Listagem de Boletos Emitidos de "},
                       {"CprAnalitico", "cprcontasanalitica.fr3", "Listagem Analítica de "},
                       {"CprCobranca", "cprcontascobranca.fr3", "Romaneio de Cobrança de "}};
  QString modelo, subtitulo;
  for (const auto& m : modelos)
    if (Layout == QLatin1String(m.layout)) {
      modelo = QLatin1String(m.modelo);
      subtitulo = QString::fromUtf8(m.subtitulo) + Estado.TituloRelatorio;
    }
  RegistraModelosContas();
  // In this code DbFrp is used between a call with "1" and the matching call with "0", and a new
  // way out of this method has to make that second call as well.
  AtivaModuloFastReport(QStringLiteral("1"));
  // The rows (Zq01), the currency (Zq02), the company's logo and lines (Zq03) and
  // the sums (Zq04), as a layout of the shop's own may read them.
  TZQuery* z[5] = {nullptr, DbFrp->Zq(1), DbFrp->Zq(2), DbFrp->Zq(3), DbFrp->Zq(4)};
  // The queries belong to a shared pool and may still be open from an earlier report. They are
  // closed before they are given another connection.
  for (int i = 1; i <= 4; ++i) z[i]->Close();
  z[1]->SetConnection(Sessao.Tmp);
  if (Layout == u"CprCobranca") MediaAtrasoCobranca(Sessao, Arquivos->Hoje());
  // The days overdue are worked out by the server here, not by a calculated field as in
  // MontaImpressao. An entry due ten days ago gives 10; one due tomorrow gives -1, which greatest
  // raises to 0. Without a due date the result is null.
  AbreConsultaParametros(z[1], Sessao.Tmp,
                         QStringLiteral("select t.*, greatest(datediff(:hoje, datavencimento), 0) diasatraso from ") +
                             tabela + QStringLiteral(" t order by recno"),
                         {{QStringLiteral("hoje"), Arquivos->Hoje()}});
  z[1]->First();
  z[2]->SetConnection(Sessao.Rede);
  AbreConsulta(z[2], Sessao.Rede, QStringLiteral("select substring(nomeprecovenda,1,2) moeda from configgeral"));
  // The heading's company is that of the first row printed, so a list that mixes companies is
  // headed by whichever comes first. An empty list passes an empty name.
  AbreEmpresaDoModelo(z[3], Sessao.Rede,
                      z[1]->IsEmpty() ? QString() : z[1]->FieldByName(QStringLiteral("empresa"))->AsString());
  z[4]->SetConnection(Sessao.Tmp);
  // The sums run over the work table and not over the screen's list, so they cover the same rows
  // as Zq01, including when only marked rows were copied.
  AbreConsulta(z[4], Sessao.Tmp,
               QStringLiteral("select sum(valorprevisto) tvalorprevisto, sum(valorreal) tvalorreal, sum(corrigido) "
                              "tcorrigido from ") +
                   tabela);
  // The first row alone decides: with tipo 6 the history layout changes to the template for paid
  // entries, while the subtitle chosen above stays.
  if (Layout == u"CprHistorico" && !z[1]->IsEmpty() && z[1]->FieldByName(QStringLiteral("tipo"))->AsString() == u"6")
    modelo = QStringLiteral("cprcontassinteticahistoricopagas.fr3");
  // Tested before the screen is minimised, so the message appears over the accounts screen. The
  // module is switched off here because this way out does not reach the calls at the end.
  if (z[1]->IsEmpty()) {
    AtivaModuloFastReport(QStringLiteral("0"));
    Screen->SetCursor(crDefault);
    MostraMensagem(QStringLiteral("Não foi encontrado registro para gerar fatura !!!"), QStringLiteral("Atenção"),
                   QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  // The screen steps aside while the listing shows, and comes back at its size.
  Screen->SetCursor(crDefault);
  SetWindowState(wsMinimized);
  try {
    ExecutaRelatorioFast(Sessao.Apelido(), modelo, LeCabecalhoCpr(Sessao, EmpresaSelecionada()).Nome, subtitulo,
                         Estado.DescricaoFiltro, 1, QString(), QStringLiteral("S"), this, QString(),
                         {{QStringLiteral("TipoConta"), QString::number(CodigoTipo(Estado.Tipo))},
                          {QStringLiteral("SimboloMoeda"), Sessao.SimboloMoeda}});
  } catch (...) {
    // The module and the window are put back before the error goes on to the caller; otherwise the
    // screen would stay minimised behind the message.
    AtivaModuloFastReport(QStringLiteral("0"));
    SetWindowState(wsNormal);
    throw;
  }
  AtivaModuloFastReport(QStringLiteral("0"));
  SetWindowState(wsNormal);
}

// The general listing and the user's print types: the list's rows and the
// current row's party and company in the pool.
void TCprContas::listagemTemplate(const QString& Modelo, const QString& Titulo) {
  // Serves both the general listing and the user's print types. Zq01 receives the list's rows, and
  // Zq02 to Zq07 receive the current row's party, searched for by name in five tables, and its
  // company. Which table the party belongs to is not known here, so the queries that find nothing
  // are simply left empty.
  RegistraModelosContas();
  TZQuery& r = Arquivos->RecPag;
  // Read from the screen's current row before the report's queries are opened. With the list
  // closed or empty both names are empty, and the lookups run with an empty parameter.
  const QString parte = r.Active() && !r.IsEmpty() ? r.FieldByName(QStringLiteral("cliente"))->AsString() : QString();
  const QString empresa = r.Active() && !r.IsEmpty() ? r.FieldByName(QStringLiteral("empresa"))->AsString() : QString();
  AtivaModuloFastReport(QStringLiteral("1"));
  const ConsultasLista c = MontaConsultasLista(Estado.Pedido(Estado.OrdemLista));
  TZQuery* z1 = DbFrp->Zq(1);
  z1->Close();
  z1->SetConnection(Sessao.Rede);
  AbreConsultaParametros(z1, Sessao.Rede, c.Lista, c.Parametros);
  // The party's row of the current row's company where several shops' rows
  // bear its name (customers, suppliers, employees), else the first entered.
  const QString daEmpresa = EmpresaPrimeiroSql();
  // The position in this array sets the query number: cliente is Zq02, fornec Zq03, vendedor Zq04,
  // revenda Zq05, indica Zq06 and empresa Zq07. A new lookup goes at the end, or the templates
  // would read the wrong table. The flag says whether :p takes the party's name or the company's.
  const std::pair<QString, bool> outros[] = {{QStringLiteral("select * from cliente where fantasia=:p") + daEmpresa, true},
                                             {QStringLiteral("select * from fornec where fantasia=:p") + daEmpresa, true},
                                             {QStringLiteral("select * from vendedor where nome=:p") + daEmpresa, true},
                                             {QStringLiteral("select * from revenda where fantasia=:p"), true},
                                             {QStringLiteral("select * from indica where indicacao=:p"), true},
                                             {QStringLiteral("select * from empresa where descricao=:p"), false}};
  int n = 2;
  for (const auto& [sql, daParte] : outros) {
    TZQuery* z = DbFrp->Zq(n++);
    z->Close();
    z->SetConnection(Sessao.Rede);
    ParametrosSql parametros{{QStringLiteral("p"), daParte ? parte : empresa}};
    // The company is bound only where the text has that parameter, which comes with
    // EmpresaPrimeiroSql. revenda, indica and empresa are queried with :p alone.
    if (sql.contains(u":empresa")) parametros.append({QStringLiteral("empresa"), empresa.trimmed()});
    AbreConsultaParametros(z, Sessao.Rede, sql, parametros);
  }
  Screen->SetCursor(crDefault);
  // Without a title this is the general listing, headed by the company's name and address and
  // given the account type and currency as variables. A user's print type gets its own title,
  // empty subtitles and no variables.
  if (Titulo.isEmpty())
    ExecutaRelatorioFast(Sessao.Apelido(), Modelo, Sessao.Empresa, Sessao.EnderecoEmpresa2, Sessao.EnderecoEmpresa1, 1,
                         QString(), QStringLiteral("S"), this, QString(),
                         {{QStringLiteral("TipoConta"), QString::number(CodigoTipo(Estado.Tipo))},
                          {QStringLiteral("SimboloMoeda"), Sessao.SimboloMoeda}});
  else
    ExecutaRelatorioFast(Sessao.Apelido(), Modelo, Titulo, QString(), QString(), 1, QString(), QStringLiteral("S"),
                         this);
  AtivaModuloFastReport(QStringLiteral("0"));
}

// ---- The text export

void TCprContas::exportaTexto() {
  TZQuery& lista = Arquivos->RecPag;
  if (!lista.Active()) return;
  const bool apenas = CkApenasSelecionado->isVisibleTo(PnImprimir) && CkApenasSelecionado->isChecked();
  QString erro;
  // An empty file name is the sign of failure, and the reason then comes back through erro.
  const QString arquivo = ExportaTextoContas(Sessao, lista, apenas, marcasImpressao(), Estado.ArquivoTexto, &erro);
  Screen->SetCursor(crDefault);
  if (arquivo.isEmpty()) {
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", não foi possível gerar o arquivo: ") + erro,
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  MostraMensagem(QStringLiteral("Arquivo (") + QFileInfo(arquivo).fileName() + QStringLiteral(") Gerado na pasta (") +
                     Sessao.PastaPrograma + QStringLiteral("\\txt)"),
                 QStringLiteral("Sucesso"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

// ---- Totals per party and month

void TCprContas::totalPor() {
  // Works in three stages: the totals are calculated in memory, written to tables of their own and
  // read from there by the template. A refusal comes back from the first stage, before there is a
  // table to release.
  const TotaisPorParte t = CalculaTotaisPorParte(Sessao, Estado.Pedido(Estado.OrdemLista));
  Screen->SetCursor(crDefault);
  if (!t.Recusa.isEmpty()) {
    MostraMensagem(t.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  // Declared outside the try so that the catch can release the tables. If GravaTotaisPorParte
  // itself throws, the assignment does not happen and LiberaTotaisPorParte receives the default
  // value, which it has to accept.
  TabelasTotais tabelas;
  try {
    tabelas = GravaTotaisPorParte(Sessao, t);
    AtivaModuloFastReport(QStringLiteral("1"));
    TZQuery* z1 = DbFrp->Zq(1);
    z1->Close();
    z1->SetConnection(Sessao.Tmp);
    AbreConsulta(z1, Sessao.Tmp, QStringLiteral("select * from ") + tabelas.Cabecalho);
    TZQuery* z2 = DbFrp->Zq(2);
    z2->Close();
    z2->SetConnection(Sessao.Tmp);
    AbreConsulta(z2, Sessao.Tmp, QStringLiteral("select * from ") + tabelas.Valores + QStringLiteral(" order by recno"));
    if (t.Vazio())
      MostraMensagem(QStringLiteral("Não foi encontrado registro para os dados informados!!!)"), QStringLiteral("Atenção"),
                     QStringLiteral("ERRO"), 0, clRed, 0, 0);
    else
      ExecutaRelatorioFast(Sessao.Apelido(), QStringLiteral("totalclifor-16012017.fr3"), Sessao.Empresa,
                           Estado.DescricaoFiltro,
                           QStringLiteral("Totalizador financeiro (") + CbTipoConta->currentText() + u')', 1, QString(),
                           QStringLiteral("S"), this);
  } catch (...) {
    // The module goes off before the tables are released, because its queries are still open on
    // them. The normal way out below keeps the same order.
    AtivaModuloFastReport(QStringLiteral("0"));
    LiberaTotaisPorParte(Sessao, tabelas);
    throw;
  }
  AtivaModuloFastReport(QStringLiteral("0"));
  LiberaTotaisPorParte(Sessao, tabelas);
}

// ---- Duplicates and the full invoice

void TCprContas::MontaDuplicata() {
  TZQuery& lista = Arquivos->RecPag;
  if (!lista.Active()) return;
  // PreencheDuplicatas and the form must use the same connection, since one writes this machine's
  // impdup and the other reads it. In the cloud that is the main connection; elsewhere
  // EscolheConexao decides between the local database and the main one.
  TZConnection* local = Sessao.Nuvem ? Sessao.Rede : EscolheConexao(&KvDb->Local, Sessao.Rede);
  // The whole list is passed and no marks go with it, unlike the layouts that offer the
  // marked-rows option.
  PreencheDuplicatas(Sessao, local, lista);
  Screen->SetCursor(crDefault);
  ExecutaFormularioFortes(std::make_shared<TFormularioDuplicata>(local, Sessao.TabelaMaquina(QStringLiteral("impdup"))), QStringLiteral("N"), QStringLiteral("V"),
                          1);
}

// The marks are checked first, then the accepted record numbers are written to a table made for
// this run. The template reads that table with the customer, the currency and the company, and the
// table is released on both ways out of the try.
void TCprContas::GerarFaturaCompleta() {
  // The marked rows of the list on show: a mark left from another kind or an
  // earlier filter is not invoiced to this customer.
  const MarcasFatura m = ConfereMarcasFatura(Sessao, recnosDaLista());
  Screen->SetCursor(crDefault);
  if (!m.Recusa.isEmpty()) {
    MostraMensagem(m.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, DbgRecPag);
    return;
  }
  // Stays empty if GravaTabelaFatura throws, so LiberaTabelaFatura in the catch must cope with an
  // empty name.
  QString tabela;
  try {
    tabela = GravaTabelaFatura(Sessao, m.Recnos);
    AtivaModuloFastReport(QStringLiteral("1"));
    TZQuery* z[5] = {nullptr, DbFrp->Zq(1), DbFrp->Zq(2), DbFrp->Zq(3), DbFrp->Zq(4)};
    for (int i = 1; i <= 4; ++i) {
      z[i]->Close();
      // The four queries share the main connection, the invoice's table included, whereas totalPor
      // reads its tables through Sessao.Tmp.
      z[i]->SetConnection(Sessao.Rede);
    }
    AbreConsulta(z[1], Sessao.Rede, QStringLiteral("select * from ") + tabela + QStringLiteral(" order by recno"));
    // The first row names the company for the whole invoice: it both steers the customer lookup
    // and heads the page. That is why Zq01 is opened before the other queries.
    const QString empresa = z[1]->IsEmpty() ? QString() : z[1]->FieldByName(QStringLiteral("empresa"))->AsString();
    // The customer of the company the invoice is headed by: a name another
    // shop's customer bears too (entered first) bills that shop's customer.
    AbreConsultaParametros(z[2], Sessao.Rede,
                           QStringLiteral("select fantasia,nome,endereco,bairro,cidade,numero,uf,cep,estado,"
                                          "inscricaoestadual,cgc,cpf from cliente where fantasia=:c") +
                               EmpresaPrimeiroSql(),
                           {{QStringLiteral("c"), m.Nome}, {QStringLiteral("empresa"), empresa}});
    AbreConsulta(z[3], Sessao.Rede, QStringLiteral("select substring(nomeprecovenda,1,2) moeda from configgeral"));
    AbreEmpresaDoModelo(z[4], Sessao.Rede, empresa);
    if (z[1]->IsEmpty())
      MostraMensagem(QStringLiteral("Não foi encontrado registro para gerar fatura !!!"), QStringLiteral("Atenção"),
                     QStringLiteral("ERRO"), 0, clRed, 0, 0);
    else
      ExecutaRelatorioFast(Sessao.Apelido(), QStringLiteral("faturacliente-17012017.fr3"), Sessao.Empresa, QString(),
                           QString(), 1, QString(), QStringLiteral("S"), this);
  } catch (...) {
    AtivaModuloFastReport(QStringLiteral("0"));
    LiberaTabelaFatura(Sessao, tabela);
    throw;
  }
  AtivaModuloFastReport(QStringLiteral("0"));
  LiberaTabelaFatura(Sessao, tabela);
}

// ---- Cheque copy and the cheque button

void TCprContas::copiaCheque() {
  // Unlike the cheque button, which takes the whole list when nothing is marked, the copy asks for
  // marks. The test looks at marks anywhere, even on rows not listed now; that case is settled
  // further down.
  if (RecnosMarcados(Sessao).isEmpty()) {
    Screen->SetCursor(crDefault);
    MostraMensagem(Sessao.Apelido() + QStringLiteral(", marque com duplo click os registros que quer emitir cópia de cheque."),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, DbgRecPag);
    return;
  }
  // The marked rows of the list, in the list's order.
  const QSet<QString> marcas = marcasImpressao();
  QList<LinhaCopiaCheque> linhas;
  TZQuery q(Sessao.Rede);
  const ConsultasLista c = MontaConsultasLista(Estado.Pedido(Estado.OrdemLista));
  // A query of its own gives the same rows in the same order as the screen without moving the
  // user's row.
  AbreConsultaParametros(&q, Sessao.Rede, c.Lista, c.Parametros);
  for (q.First(); !q.Eof(); q.Next())
    if (marcas.contains(q.FieldByName(QStringLiteral("recno"))->AsString().trimmed())) linhas << LinhaCopiaDe(q);
  // There are marks, but none on a listed row: the copy is then made for the current row alone.
  // With marks on 40 and 41 and a list of 5, 6 and 7 standing on 6, it is made for 6.
  if (linhas.isEmpty() && Arquivos->RecPag.Active() && !Arquivos->RecPag.IsEmpty()) linhas << LinhaCopiaDe(Arquivos->RecPag);
  if (linhas.isEmpty()) return;
  GravaLinhasCopia(Sessao, linhas);
  // The rows are stored first and the last of them supplies the number, amount, payee and account
  // passed to the printed copy. The reference stays valid because the list is not changed after
  // this point.
  const LinhaCopiaCheque& u = linhas.last();
  MontaCopiaCheque(u.NumeroDocumento, Sessao.SimboloMoeda + u' ' + moedaImpCpr(double(u.Valor)), u.Cliente, u.ClienteConta);
}

void TCprContas::MontaCopiaCheque(const QString& Numero, const QString& Valor, const QString& Favorecido,
                                  const QString& Conta) {
  ImprimeCopiaCheque(Sessao, Numero, Valor, Favorecido, Conta, EmpresaSelecionada());
}

// Collects the rows to pay and then takes one of two ways: several documents with a total other
// than zero go to TFrmCprBaixaUnica, and a single one goes to TFrmCprCheque after its cheque
// number and account have been checked.
void TCprContas::ChequeClick() {
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active() || r.IsEmpty()) return;
  const QString atual = r.FieldByName(QStringLiteral("recno"))->AsString();
  if (r.State() == dsEdit || r.State() == dsInsert) GravarClick();
  // Nothing marked is none of the list's rows marked: a mark left on an entry
  // of another list (a receivable, a filter since changed) does not stop the
  // cheque from paying the rows on show.
  QSet<QString> marcas;
  for (const qint64 m : marcadosDaLista()) marcas.insert(QString::number(m));
  // Decides the loop below. With no listed row marked, the rows are taken one after another and
  // noted for marking; otherwise the unmarked ones are skipped.
  const bool vazia = marcas.isEmpty();
  int conta = 0;
  Currency total;
  QString documentos;
  bool distribuido = false;
  QList<QVariantList> novas;
  QList<SituacaoLancamento> tomados;
  for (r.First(); !r.Eof(); r.Next()) {
    const QString recno = r.FieldByName(QStringLiteral("recno"))->AsString().trimmed();
    if (!vazia && !marcas.contains(recno)) continue;
    if (vazia) novas << QVariantList{recno};
    // The state in which each entry was read here travels with it: the whole set goes to the
    // distribution dialog as Lidas, and the record numbers go to the simple cheque as Pagos.
    tomados << SituacaoDoRegistro(r);
    ++conta;
    const double real = r.FieldByName(QStringLiteral("valorreal"))->AsFloat();
    // The paid amount counts when it is above zero, else the forecast. An entry with 0 paid and
    // 150 forecast adds 150; one with 140 paid and 150 forecast adds 140.
    total = total + Currency(real > 0 ? real : r.FieldByName(QStringLiteral("valorprevisto"))->AsFloat());
    documentos += u' ' + r.FieldByName(QStringLiteral("documento"))->AsString();
    const QString tl = r.FieldByName(QStringLiteral("tipolancamento"))->AsString().trimmed().toUpper();
    if (tl == u"DISTRIBUIDO" || tl == u"DISTRIBUIDOR") distribuido = true;
  }
  // Filled only when nothing was marked: the listed rows are then marked in a single insert, with
  // the record numbers bound as parameters, and the screen's flag is changed to match.
  if (!novas.isEmpty()) {
    ParametrosSql p;
    const QString valores = ParametrosLinhas(novas, p);
    ExecutaSqlLancamento(QStringLiteral("insert into ") + Sessao.TabelaMaquina(QStringLiteral("marca")) +
                             QStringLiteral(" (marca) values ") + valores,
                         p, Sessao.Tmp);
    Estado.MarcasVazias = false;
  }
  // The loop leaves the cursor past the last row. Going back to the user's row matters beyond the
  // display, because the fields read by c and f below come from the row the cursor is on.
  r.Locate(QStringLiteral("recno"), atual, {});
  // A distribution entry may be paid on its own. The refusal is for several rows of which at least
  // one is of either distribution kind.
  if (conta > 1 && distribuido) {
    MostraMensagem(QStringLiteral("não é possível gerar cheque para eventos multiplos do tipo Distribuidor e Distribuído, "
                                  "Verifique."),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, ECheque);
    return;
  }
  if (total != Currency() && conta != 1) {
    // One cheque for several documents: the dialog records it as a
    // distribution and hands the list's conditions back extended.
    const auto c = [&r](const char* n) { return r.FieldByName(QLatin1String(n))->AsString(); };
    // This text hides the list of the same name above. Executar receives it last, after the
    // current conditions, and it is compared with them when the dialog closes.
    QString novas;
    TFrmCprBaixaUnica d(this, &Sessao);
    d.Lidas = tomados;
    d.Executar(moedaImpCpr(double(total)), c("cliente"), QString::number(CodigoTipo(Estado.Tipo)), c("custoprincipal"),
               c("custosecundario"), c("formapagamento"), c("clienteconta"), documentos, Estado.CondicoesFiltro, novas);
    // Different conditions mean the list has to be read again. They are stored and the marks
    // removed before AbrirContas runs; the grid and the form's title are rebuilt after it, from
    // the new list.
    if (novas != Estado.CondicoesFiltro) {
      Estado.CondicoesFiltro = novas;
      Estado.MarcasVazias = true;
      RemoveMarca(QStringLiteral("e"));
      AbrirContas(Estado.OrdemLista);
      MontaDbg();
      TituloFormulario();
    }
    if (isVisible()) DbgRecPag->setFocus();
    return;
  }
  const auto f = [&r](const char* n) { return r.FieldByName(QLatin1String(n))->AsString(); };
  // toLongLong sets the flag to false for an empty text as well as for one with letters, so "123"
  // passes while "" and "12A" are refused.
  bool inteiro = false;
  f("numerodocumento").trimmed().toLongLong(&inteiro);
  if (!inteiro) {
    MostraMensagem(QStringLiteral("O Número do Cheque está Incorreto, Verifique."), QStringLiteral("Atenção"),
                   QStringLiteral("OK"), 0, clRed, 0, 0, ECheque);
    return;
  }
  if (f("clienteconta").trimmed().isEmpty()) {
    MostraMensagem(QStringLiteral("O Nome da Conta de Saque não pode Ficar em Branco, Verifique."),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, EContaCorrente);
    return;
  }
  const auto data = [&r](const char* n) {
    const QVariant v = r.FieldByName(QLatin1String(n))->Value();
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
  };
  // The cheque is dated with the payment date if the entry has one, and with the due date
  // otherwise.
  const QDate dia = data("datapagamento").isValid() ? data("datapagamento") : data("datavencimento");
  // For an unpaid entry the paid amount is 0, so the larger of the two is the forecast: 0 and 150
  // give 150.
  const double maior = std::max(r.FieldByName(QStringLiteral("valorreal"))->AsFloat(),
                                r.FieldByName(QStringLiteral("valorprevisto"))->AsFloat());
  TFrmCprCheque tela(this, &Sessao);
  for (const SituacaoLancamento& l : tomados) tela.Pagos << l.Recno;
  // The log entry is written only when the dialog returns true, so a cheque given up leaves no
  // trace there.
  if (tela.Executar(f("clienteconta"), dia, Currency(maior), f("cliente"), f("documento"), f("numerodocumento"),
                    f("custoprincipal"), f("custosecundario"), f("historico")))
    GravaLog(AutorFinanceiro(Sessao), QStringLiteral("Cheque Simples"),
             QStringLiteral("Documento=") + f("documento") + QStringLiteral(" Cheque:") + f("numerodocumento") +
                 QStringLiteral(" Histórico ") + f("historico"));
  if (isVisible()) DbgRecPag->setFocus();
}

// ---- Custody

void TCprContas::CustodiaClick() {
  // Prepares the panel in stages: reset its fields, empty the work table, take the entries from
  // the list, write them to tempdistr and show that table in the grid. No interest is calculated
  // yet; SigaCustodiaClick does that once date, rate, account and payment form are given.
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active()) return;
  DataCustodia->setText(Arquivos->Hoje().toString(QStringLiteral("dd/MM/yyyy")));
  // The date and rate of the last simulation are forgotten, since they belong to rows that are
  // about to be replaced.
  custodiaData_ = QDate();
  custodiaTaxa_ = 0;
  PnRateio->setVisible(false);
  PnCustodia->setVisible(true);
  TaxaCustodia->setText(QStringLiteral("0,00"));
  PnLbDistribuir->setText(QStringLiteral("Custódia de Cheque / Antecipação de Cartão"));
  if (r.State() == dsEdit || r.State() == dsInsert) GravarClick();
  const QString tabela = Sessao.TabelaMaquina(QStringLiteral("tempdistr"));
  // The machine has one tempdistr, so rows left from an earlier use must go before new ones are
  // added, or they would be simulated along with them.
  ExecutaSqlLancamento(QStringLiteral("delete from ") + tabela, {}, Sessao.Tmp);
  for (QComboBox* c : {ContaCustodia, FormaCustodia}) c->clear();
  {
    TZQuery q(Sessao.Rede);
    AbreConsulta(&q, Sessao.Rede, QStringLiteral("select distinct clienteconta from conta order by clienteconta"));
    for (q.First(); !q.Eof(); q.Next()) ContaCustodia->addItem(q.Fields(0)->AsString());
    q.Close();
    AbreConsulta(&q, Sessao.Rede, QStringLiteral("select distinct descricao from formapag order by descricao"));
    for (q.First(); !q.Eof(); q.Next()) FormaCustodia->addItem(q.Fields(0)->AsString());
  }
  // A combo box selects its first item when it is filled from empty. Clearing the choice makes the
  // user pick one, and SigaCustodiaClick refuses a blank account or payment form.
  ContaCustodia->setCurrentIndex(-1);
  FormaCustodia->setCurrentIndex(-1);
  PreviewCustodia->setEnabled(false);
  CustodiaLiquido->setText(QStringLiteral("0,00"));
  CustodiaPerda->setText(QStringLiteral("0,00"));
  // Undoes what has been opened so far: the panels are hidden and the list is enabled again before
  // the message is shown.
  auto recusa = [this](const QString& Texto) {
    PnDistribuir->setVisible(false);
    PnCustodia->setVisible(false);
    PnDbgRecPag->setEnabled(true);
    MostraMensagem(Sessao.Apelido() + Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, DbgRecPag);
  };
  const QString atual = r.IsEmpty() ? QString() : r.FieldByName(QStringLiteral("recno"))->AsString();
  // The marks among the listed rows: with none of them marked (a mark left on
  // another list's entry is none), the custody takes the whole list.
  const QList<qint64> marcas = RecnosMarcadosEntre(Sessao, recnosDaLista());
  QList<QVariantList> linhas;
  double bruto = 0;
  Arquivos->LidasDistribuicao.clear();
  auto toma = [&]() {
    Arquivos->LidasDistribuicao << SituacaoDoRegistro(r);
    const double previsto = r.FieldByName(QStringLiteral("valorprevisto"))->AsFloat();
    // A missing date is returned as a null of the date type, so the parameter is still bound as a
    // date. A value with a time is cut to its date.
    const auto data = [&r](const char* n) -> QVariant {
      const TField* f = r.FieldByName(QLatin1String(n));
      if (f->IsNull()) return QVariant(QMetaType(QMetaType::QDate));
      const QVariant v = f->Value();
      return v.typeId() == QMetaType::QDateTime ? QVariant(v.toDateTime().date()) : v;
    };
    // The order must match the columns of the insert further down. The entry's record number goes
    // first and so lands in the column named empresa: that is how a work row leads back to its
    // entry, since recno in tempdistr is the work row's own number.
    linhas << QVariantList{r.FieldByName(QStringLiteral("recno"))->AsString(),
                           r.FieldByName(QStringLiteral("documento"))->AsString(),
                           r.FieldByName(QStringLiteral("numerodocumento"))->AsString(), data("datavencimento"), previsto,
                           data("datapagamento")};
    bruto += previsto;
  };
  // An entry settled as part of a distribution, or reconciled with the bank,
  // is not taken into custody: its execution would write the custody's bank,
  // date and amount over the distribution's or the bank's. Every entry taken
  // is tested, the whole list's when nothing is marked as the marked ones.
  const auto recusada = [&]() -> QString {
    if (r.FieldByName(QStringLiteral("tipolancamento"))->AsString().trimmed().toUpper() == u"DISTRIBUIDO")
      return QStringLiteral(" não é possível fazer Custódia de lançamentos do tipo Distribuído !!!");
    if (r.FieldByName(QStringLiteral("conciliado"))->AsString().trimmed().toUpper() == u"SIM")
      return QStringLiteral(" não é possível fazer Custódia de lançamentos Conciliados !!!");
    return {};
  };
  // Tests the current row before taking it. A false ends the whole operation, and as the work
  // table is written only after the last row is accepted, a refusal halfway leaves it empty: the
  // custody takes the full selection or nothing.
  const auto tomaSeAceita = [&]() {
    const QString motivo = recusada();
    if (!motivo.isEmpty()) {
      recusa(motivo);  // the list stays on the entry refused
      return false;
    }
    toma();
    return true;
  };
  if (marcas.isEmpty()) {
    for (r.First(); !r.Eof(); r.Next())
      if (!tomaSeAceita()) return;
  } else {
    for (qint64 m : marcas) {
      // A marked entry that can no longer be found in the list is passed over without a message.
      if (!r.Locate(QStringLiteral("recno"), QString::number(m), {})) continue;
      if (!tomaSeAceita()) return;
    }
  }
  // Reached only when no entry was refused, so the user's own row is given back on success and not
  // after a refusal.
  if (!atual.isEmpty()) r.Locate(QStringLiteral("recno"), atual, {});
  if (!linhas.isEmpty()) {
    ParametrosSql p;
    const QString valores = ParametrosLinhas(linhas, p);
    ExecutaSqlLancamento(QStringLiteral("insert into ") + tabela +
                             QStringLiteral(" (empresa,documento,numerodocumento,datavencimento,valorprevisto,datapagamento) "
                                            "values ") +
                             valores,
                         p, Sessao.Tmp);
  }
  // The panel and its work table are shared with the distribution, and the mode says which of the
  // two is in progress.
  Arquivos->Modo = ModoDistribuicao::Custodia;
  TZQuery& c = Arquivos->Custodia;
  c.Close();
  AbreConsulta(&c, Sessao.Tmp, QStringLiteral("select * from ") + tabela + QStringLiteral(" order by recno"));
  // The grid shows the document, due date, amounts and custody date only.
  const std::pair<const char*, const char*> colunas[] = {{"documento", "Documento"},
                                                         {"datavencimento", "Data Vencimento"},
                                                         {"valorprevisto", "Valor Previsto"},
                                                         {"datapagamento", "Data Custódia"},
                                                         {"valorreal", "Valor Custódiado - Juros"}};
  for (int i = 0; i < c.FieldCount(); ++i) {
    TField* f = c.Fields(i);
    // Each field starts hidden and read-only, and the five named above are then opened again. A
    // column added to tempdistr therefore stays out of the grid until it is listed there.
    f->SetVisible(false);
    f->SetReadOnly(true);
    for (const auto& [campo, rotulo] : colunas)
      if (f->FieldName().compare(QLatin1String(campo), Qt::CaseInsensitive) == 0) {
        // Typing reaches the field's rule, which refuses it with its message.
        f->SetReadOnly(false);
        f->SetVisible(true);
        f->SetDisplayLabel(QString::fromUtf8(rotulo));
        if (f->DataType() == ftDate || f->DataType() == ftDateTime) f->SetDisplayFormat(QStringLiteral("dd/mm/yyyy"));
        else if (QLatin1String(campo).startsWith(QLatin1String("valor"))) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
      }
  }
  Arquivos->LigaCustodia();
  DbgDistribuir->SetDataSource(&Arquivos->DsCustodia);
  // The columns are built again only after the fields have their visibility, labels and formats,
  // which the grid takes from them.
  DbgDistribuir->Columns().RebuildColumns();
  DbgDistribuir->camposMudaram();
  FormataTituloGrade(DbgDistribuir, DadosDoTipoConta(Estado.Tipo).CorMarcador, clWhite, 1);
  for (TColumn* k : DbgDistribuir->ColunasVisiveis()) k->SetWidth(k->FieldName().compare(QStringLiteral("documento"), Qt::CaseInsensitive) == 0 ? 200 : 150);
  StatusDistribuir->clear();
  Arquivos->RecPag.BeforeEdit = nullptr;
  // Execution stays barred until SigaCustodiaClick has simulated the rows, and the preview was
  // disabled above for the same reason.
  BtExecutaDistribuicao->setEnabled(false);
  for (QWidget* w : {static_cast<QWidget*>(BtIncluirDistribuir), static_cast<QWidget*>(BtExcluirDistribuir),
                     static_cast<QWidget*>(BtGravarDistribuir), static_cast<QWidget*>(BtCancelarDistribuir)})
    w->setVisible(false);
  CustodiaTotal->setText(moedaImpCpr(bruto));
  // The list is locked while the panel is open, so the entries taken above cannot be changed from
  // the grid underneath it.
  PnDbgRecPag->setEnabled(false);
  PnDistribuir->adjustSize();
  PnDistribuir->move((width() - PnDistribuir->width()) / 2, (height() - PnDistribuir->height()) / 2);
  PnDistribuir->setVisible(true);
  PnDistribuir->raise();
  DataCustodia->setFocus();
}

// Checks the four inputs one by one, stopping at the first refused with the focus on its field,
// then simulates the rows and writes the results to tempdistr. It can be run again with another
// date or rate, because it starts from the due date and the forecast, which it does not change.
void TCprContas::SigaCustodiaClick() {
  // As shown, with its blanks: a two-digit year is 20yy and the day's first
  // place left blank is a one-digit day, as in the bulk settlement.
  const QDate data = DataDigitadaDiaMesAno(DataCustodia->displayText());
  auto recusa = [this](const QString& Texto, QWidget* Campo) {
    MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0, Campo);
  };
  if (!data.isValid()) {
    recusa(Sessao.Apelido() + QStringLiteral(" a Data da Custódia está Incorreta, por favor Verifique."), DataCustodia);
    return;
  }
  const NumeroDigitado taxa = LeNumeroDigitado(TaxaCustodia->text().trimmed());
  // A rate of zero is refused like a negative or unreadable one, so a simulation is run only with
  // a rate above zero.
  if (!taxa.Valido || taxa.Valor <= 0) {
    recusa(QStringLiteral("Taxa de Juros diária da Custódia não pode ser menor que zero !!!"), TaxaCustodia);
    return;
  }
  if (ContaCustodia->currentText().trimmed().isEmpty()) {
    recusa(QStringLiteral("Conta da Custódia não pode Ficar em Branco !!!"), ContaCustodia);
    return;
  }
  if (FormaCustodia->currentText().trimmed().isEmpty()) {
    recusa(QStringLiteral("Forma de Pagamento da Custódia não pode Ficar em Branco !!!"), FormaCustodia);
    return;
  }
  const QString tabela = Sessao.TabelaMaquina(QStringLiteral("tempdistr"));
  TZQuery& c = Arquivos->Custodia;
  QList<LinhaCustodiaSim> linhas;
  for (c.First(); !c.Eof(); c.Next()) {
    LinhaCustodiaSim l;
    // This is the work row's own number, not the entry's, and it is the key for the updates below.
    l.Recno = c.FieldByName(QStringLiteral("recno"))->AsString().toLongLong();
    const QVariant v = c.FieldByName(QStringLiteral("datavencimento"))->Value();
    l.Vencimento = v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
    l.Previsto = Currency(c.FieldByName(QStringLiteral("valorprevisto"))->AsFloat());
    linhas << l;
  }
  // Works on the rows passed in: Custodia and Real, written by the updates below, are not set in
  // this method before this call. The returned object holds the totals of the net amount and the
  // loss.
  const SimulacaoCustodia s = SimulaCustodia(linhas, data, taxa.Valor);
  ExecutaLancamento(
      [&] {
        for (const LinhaCustodiaSim& l : linhas)
          ExecutaSqlLancamento(QStringLiteral("update ") + tabela +
                                   QStringLiteral(" set datapagamento=:d, valorreal=:v where recno=:r"),
                               {{QStringLiteral("d"), l.Custodia}, {QStringLiteral("v"), double(l.Real)},
                                {QStringLiteral("r"), l.Recno}},
                               Sessao.Tmp);
      },
      Sessao.Tmp);
  // The grid's dataset was opened before the updates and has to be read again to show the new
  // dates and amounts.
  c.Refresh();
  // Recorded after the updates have gone through, so an error in them leaves the former date, rate
  // and totals in place. The preview prints this stored rate.
  custodiaData_ = data;
  custodiaTaxa_ = taxa.Valor;
  CustodiaLiquido->setText(moedaImpCpr(double(s.Liquido)));
  CustodiaPerda->setText(moedaImpCpr(double(s.Perda)));
  BtExecutaDistribuicao->setEnabled(true);
  PreviewCustodia->setEnabled(true);
}

// Prints tempdistr as the last simulation left it and calculates nothing itself. The button is
// enabled only after a simulation, so the rows have their custody date and amount by then.
void TCprContas::PreviewCustodiaClick() {
  const CabecalhoCpr cab = LeCabecalhoCpr(Sessao, EmpresaSelecionada());
  DefinicaoListaCpr d = DefinicaoCustodia();
  d.Titulo2 = cab.Nome;
  d.Logo = cab.Logo;
  // The rate the printed amounts were simulated at, whatever was typed since.
  d.Titulo3 = QStringLiteral("Taxa:") + moedaImpCpr(custodiaTaxa_) + QStringLiteral("%  Conta:") +
              ContaCustodia->currentText() + QStringLiteral(" Forma Pagamento:") + FormaCustodia->currentText() +
              QStringLiteral(" Perda:") + CustodiaPerda->text();
  auto f = std::make_shared<TFormularioListaCpr>(Sessao.Tmp, d);
  AbreConsulta(&f->Dados, Sessao.Tmp,
               QStringLiteral("select * from ") + Sessao.TabelaMaquina(QStringLiteral("tempdistr")) +
                   QStringLiteral(" order by recno"));
  // Anything other than "P" counts as "V", including a mode not yet set because the print panel
  // has not been opened.
  ExecutaFormularioFortes(f, QStringLiteral("N"), ModoImpressao == u"P" ? QStringLiteral("P") : QStringLiteral("V"), 1);
}

// ---- The service invoice

void TCprContas::BtNfeServicoClick() {
  // Finds or creates the service order of the current entry and opens it in the documents screen.
  // The tests go from cheap to binding: an existing order, a reason to refuse, the service's data,
  // the user's answer, and only then the creation.
  TZQuery& r = Arquivos->RecPag;
  if (!r.Active() || r.IsEmpty()) return;
  const bool adesao = Sessao.Modulo == u"KELVOR HALVANI TOVARIN";
  if (!adesao && Sessao.Maquina.isEmpty()) ExigeNumeroCaixaDoPrograma();
  // The screen steps aside for the question and the order, and comes back
  // maximised however the run ends (the movement screen names the order's kind
  // "Adesão" under that module).
  SetWindowState(wsMinimized);
  const auto volta = qScopeGuard([this] {
    SetWindowState(wsMaximized);
    if (isVisible()) DbgRecPag->setFocus();
  });
  if (r.State() == dsEdit || r.State() == dsInsert) GravarClick();
  // The number is kept apart from the dataset, because RefreshClick reads the list again and the
  // entry has to be found once more afterwards.
  const qint64 recno = r.FieldByName(QStringLiteral("recno"))->AsString().toLongLong();
  // A number found here means the entry already has its order, so the creation is skipped and that
  // order is opened. Pressing the button twice therefore does not create a second one.
  QString numero = OrdemServicoDaEntrada(Sessao, recno);
  // The order's company: the entry's as listed for an order linked before, the
  // one the posting wrote it under for a new one (the entry may have been passed
  // to another company, and so out of the list read again, at another workstation).
  QString empresaOs = r.FieldByName(QStringLiteral("empresa"))->AsString();
  if (numero.isEmpty()) {
    if (const QString recusa = RecusaOrdemServico(Sessao, recno); !recusa.isEmpty()) {
      MostraMensagem(Sessao.Apelido() + recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, DbgRecPag);
      return;
    }
    ServicoNfse servico;
    const QString recusa = LeServicoNfse(Sessao, r.FieldByName(QStringLiteral("empresa"))->AsString(), servico);
    if (!recusa.isEmpty()) {
      MostraMensagem(Sessao.Apelido() + recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0, DbgRecPag);
      return;
    }
    // An answer other than "SIM" ends here with nothing written, and the guard above brings the
    // screen back.
    if (MostraMensagem(Sessao.Apelido() +
                           QStringLiteral(", deseja gerar nota fiscal eletrônica de serviço pra esse valor financeiro ?"),
                       QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) != u"SIM")
      return;
    const ResultadoOrdemServico o = GeraOrdemServico(Sessao, recno, servico);
    if (!o.Erro.isEmpty()) {
      MostraMensagem(Sessao.Apelido() + QStringLiteral(", a ordem de serviço não foi gerada !!!\r\n\r\n") + o.Erro,
                     QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
      return;
    }
    // Number and company are taken from the result before the list is refreshed, since the entry
    // may not be in the list any more and the search below must not depend on its row.
    numero = o.Numero;
    empresaOs = o.Empresa;
    RefreshClick();
    r.Locate(QStringLiteral("recno"), QString::number(recno), {});
  }
  // The order in the movement documents screen, from which its invoice is issued:
  // the receivable's company's order of that number.
  TZQuery os(Sessao.Rede);
  AbreConsultaParametros(&os, Sessao.Rede,
                         QStringLiteral("select recno from os where numero=:n and empresa=:e limit 1"),
                         {{QStringLiteral("n"), numero}, {QStringLiteral("e"), empresaOs}});
  // With no order under that number and company nothing is opened, and the method ends without a
  // message.
  if (!os.IsEmpty()) AbreDocumentoHistorico(QStringLiteral("Ordem de Serviço"), os.Fields(0)->AsString(), this);
}
