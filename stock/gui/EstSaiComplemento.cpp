/*
 * Shows and edits the PIS, COFINS and ICMS details of one item, together with the tax totals of
 * its note. CarregarDetalhe loads doc_, which holds the item and header rows as read and as
 * edited; mostra() copies the edited rows to the controls and leCampos() copies the typed text
 * back. A change of kind or code goes through the piscofinsmov rules, and aplicaGrupo puts their
 * answer into doc_ and opens or closes the edits. BtSalvarClick asks, checks and writes; fechando
 * offers to save what is pending and then drops doc_. The flags mostrando_ and soLeitura_ stop the
 * handlers from reading controls while these are being filled or are closed to editing.
 */
#include "stock/gui/EstSaiComplemento.h"

#include <QComboBox>
#include <QTabWidget>

#include <iterator>

#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/F3Sql.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"
#include "platform/KvSysUtils.h"
#include "platform/KvTeclas.h"
#include "platform/gui/KvCorGui.h"

namespace {

// An edit of the window: the control, the column, whether it is a number and
// whether it belongs to the header.
struct LigacaoDetalhe {
  const char *Controle, *Coluna;
  bool Numero, Cabecalho;
};
// mostra() and leCampos() both walk this table and find the controls by object name, so a name
// that matches no control is passed over without a message. The combos listed here are shown from
// it but not read back by leCampos(), which looks for line edits only; their values are stored by
// tipoMudou. Columns of the same name, such as valoricms, exist in both rows, and the last flag
// tells which one is meant.
constexpr LigacaoDetalhe LigacoesDetalhe[] = {
    {"DBEditpiscst", "piscst", false, false},          {"CbTipoPis", "tipodecalculopis", false, false},
    {"DbBasePis", "pisvbc", true, false},              {"DbAliqPis", "pisppis", true, false},
    {"DbValorPis", "pisvaliqprod", true, false},       {"DbQtdePis", "qtde", true, false},
    {"DbTotalPis", "pisvpis", true, false},            {"CbTipoCalculoPisSt", "tipodecalculopisst", false, false},
    {"DBEpisstvbc", "pisstvbc", true, false},          {"DBEpisstppis", "pisstppis", true, false},
    {"DBEpisstvaliqprod", "pisstvaliqprod", true, false}, {"DBEpisstvpis", "pisstvpis", true, false},
    {"DBEditcofcst", "cofcst", false, false},          {"CbTipoCofins", "tipodecalculocofins", false, false},
    {"DbBaseCofins", "cofvbc", true, false},           {"DbAliqCofins", "cofpcofins", true, false},
    {"DbValorCofins", "cofvaliqprod", true, false},    {"DbQtdeCofins", "qtde", true, false},
    {"DbTotalCofins", "cofvcofins", true, false},      {"CbTipoCofinsSt", "tipodecalculocofinsst", false, false},
    {"DBEditcofstvbc", "cofstvbc", true, false},       {"DBEditcofstpcofins", "cofstpcofins", true, false},
    {"DBEditcofstvaliqprod", "cofstvaliqprod", true, false}, {"DBEditcofstvcofins", "cofstvcofins", true, false},
    {"DbCodigoCredito", "nat_bc_cred", false, false},  {"EdtPisRetencao", "pis_nat_retencao", false, false},
    {"DbPisRetido", "vl_pis_ret", true, false},        {"DbCofinsRetido", "vl_cofins_ret", true, false},
    {"EdtCofinsRetencao", "cofins_nat_retencao", false, false},
    {"DBTotalValorBCIcms", "valorbcicms", true, false}, {"DBTotalValorIcms", "valoricms", true, false},
    {"DbTotalValorBCIcmsST", "valorbcicmsst", true, false}, {"DBTotalValorIcmsST", "valoricmsst", true, false},
    {"Dbevfcpufdest", "vfcpufdest", true, false},      {"DBEvicmsufdest", "vicmsufdest", true, false},
    {"DBEvicmsufremet", "vicmsufremet", true, false},  {"DBTotalValorTotal", "total", true, false},
    {"DbItemIpi", "ipi", true, false},                 {"DbItemVlIpi", "vlipi", true, false},
    {"DbItemIcms", "icms", true, false},               {"DbItemReducao", "reducaobase", true, false},
    {"DbItemMva", "mva", true, false},                 {"DbItemPDevol", "pdevol", true, false},
    {"DbItemVIpiDevol", "vipidevol", true, false},     {"DbItemModBcSt", "modbcst", false, false},
    {"DbCabBCIcms", "valorbcicms", true, true},        {"DbCabIcms", "valoricms", true, true},
    {"DbCabBCIcmsST", "valorbcicmsst", true, true},    {"DbCabIcmsST", "valoricmsst", true, true},
    {"DbCabFcp", "vfcpufdest", true, true},            {"DbCabUfDest", "vicmsufdest", true, true},
    {"DbCabUfRemet", "vicmsufremet", true, true},      {"DBeServINSS", "servinss", true, true},
    {"DbeServPis", "servpis", true, true},             {"DbeServCofins", "servcofins", true, true},
    {"DbeServIr", "servir", true, true},               {"DbeServCsll", "servcsll", true, true}};

const char* const EditsIcmsDetalhe[] = {"DBTotalValorBCIcms", "DBTotalValorIcms", "DbTotalValorBCIcmsST",
                                        "DBTotalValorIcmsST", "Dbevfcpufdest",    "DBEvicmsufdest",
                                        "DBEvicmsufremet",    "DBTotalValorTotal", "DbCabBCIcms"};

// The edits of a group: kind combo, base, rate, value per unit, total.
struct EditsGrupo {
  const char *Tipo, *Base, *Aliquota, *Valor, *Total;
};
constexpr EditsGrupo EditsPis{"CbTipoPis", "DbBasePis", "DbAliqPis", "DbValorPis", "DbTotalPis"};
constexpr EditsGrupo EditsCofins{"CbTipoCofins", "DbBaseCofins", "DbAliqCofins", "DbValorCofins", "DbTotalCofins"};
constexpr EditsGrupo EditsPisSt{"CbTipoCalculoPisSt", "DBEpisstvbc", "DBEpisstppis", "DBEpisstvaliqprod", "DBEpisstvpis"};
constexpr EditsGrupo EditsCofinsSt{"CbTipoCofinsSt", "DBEditcofstvbc", "DBEditcofstpcofins", "DBEditcofstvaliqprod",
                                   "DBEditcofstvcofins"};

// The group is recognised by the address of Col, not by its contents. Pass the reference returned
// by ColunasPis() and its sisters; a copy would match none of them and fall through to the
// COFINS-ST edits.
const EditsGrupo& editsDoGrupo(const piscofinsmov::ColunasTributo& Col) {
  if (&Col == &piscofinsmov::ColunasPis()) return EditsPis;
  if (&Col == &piscofinsmov::ColunasCofins()) return EditsCofins;
  if (&Col == &piscofinsmov::ColunasPisSt()) return EditsPisSt;
  return EditsCofinsSt;
}

// An edit open to typing is white, a closed one silver: the palette, so that the
// focus colours of the window's edits take it over while one has the focus.
void pintaDetalhe(QWidget* w, bool Aberto) {
  // Disabled is not the same as read-only here: leCampos() skips read-only edits but still reads
  // disabled ones.
  w->setEnabled(Aberto);
  kv::DefineCorControle(w, Aberto ? clWindow : clSilver);
}

}  // namespace

TFormDetalheItem::TFormDetalheItem(const SessaoMovimento& Sessao, QWidget* owner)
    : TForm(owner, QStringLiteral("FormDetalheItem")), sessao_(Sessao) {
  setupUi(this);
  // The blank entry at index 0 stands for no kind, and mostra() falls back to it when the stored
  // text is not in the list. The texts are the values stored in the row and are compared literally
  // by the rules, so changing one here breaks the match with rows already saved.
  for (QComboBox* c : {CbTipoPis, CbTipoCofins}) c->addItems({QString(), QStringLiteral("Percentual"), QStringLiteral("Em Valor"), QStringLiteral("Isento")});
  for (QComboBox* c : {CbTipoCalculoPisSt, CbTipoCofinsSt}) c->addItems({QString(), QStringLiteral("Percentual"), QStringLiteral("Em Valor")});
  BtSalvar->OnClick = [this](QObject*) { BtSalvarClick(); };
  BtSair->OnClick = [this](QObject*) { Close(); };
  OnClose = [this](QObject*, TCloseAction& a) { fechando(a); };
  KeyPreview = true;
  OnKeyPress = [](QObject*, QChar& k) { kv::VirgulaDoTecladoNumerico(k); };
  // Gives the line edits of the table a common exit handler. The two CST edits get their own
  // further down, which replaces this one, so this loop has to run before those assignments.
  for (const LigacaoDetalhe& l : LigacoesDetalhe)
    if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(l.Controle)))
      kv::Eventos(e)->OnExit = [this](QObject*) { leCampos(); };
  // Enter at the end of PIS-ST goes on to COFINS, at the end of COFINS-ST back to PIS.
  const auto segue = [this](QWidget* Pagina, QLineEdit* Foco) {
    // The returned handler holds its own copies of the page and the edit, because it runs long
    // after the constructor's locals are gone. The key is set to zero so that the form's Enter
    // handling does not move the focus a second time.
    return [this, Pagina, Foco](QObject*, int& Tecla, TShiftState) {
      if (Tecla != VK_RETURN) return;
      Tecla = 0;
      leCampos();
      PgDetalhe->setCurrentWidget(Pagina);
      Foco->setFocus();
    };
  };
  // Enter on the ICMS pages moves along their own order (the item's values,
  // then the note's service taxes, back to the first); elsewhere it moves to the
  // next control as in every form.
  OnKeyDown = [this](QObject*, int& Tecla, TShiftState Shift) {
    if (Tecla != VK_RETURN || Shift != TShiftState()) return;
    QWidget* f = focusWidget();
    static const char* const ordemIcms[] = {"DBTotalValorBCIcms", "DBTotalValorIcms", "DbTotalValorBCIcmsST",
                                            "DBTotalValorIcmsST", "Dbevfcpufdest",    "DBEvicmsufdest",
                                            "DBEvicmsufremet",    "DBTotalValorTotal", "DBeServINSS",
                                            "DbeServPis",         "DbeServCofins",    "DbeServIr",
                                            "DbeServCsll"};
    constexpr int n = int(std::size(ordemIcms));
    // The modulo closes the circle over the 13 names: from DBTotalValorTotal (k = 7) Enter goes to
    // DBeServINSS (8), and from DbeServCsll (k = 12) it goes to (12 + 1) % 13 = 0, the first edit.
    for (int k = 0; f && k < n; ++k)
      if (f->objectName() == QLatin1String(ordemIcms[k])) {
        // A control on a hidden tab page cannot take the focus, so the loop climbs from the next
        // edit to the window and brings forward each page on the way. A page's parent is the
        // internal stack of the QTabWidget and the tab widget is the parent of that, hence the
        // test two levels up.
        auto* proximo = findChild<QWidget*>(QString::fromLatin1(ordemIcms[(k + 1) % n]));
        if (!proximo) break;
        // The sub-page that holds it comes to the front.
        for (QWidget* w = proximo->parentWidget(); w && w != this; w = w->parentWidget())
          if (auto* paginas = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
            if (paginas->indexOf(w) >= 0) paginas->setCurrentWidget(w);
        // The key is consumed only when a next edit was found; for any other control it passes on
        // unchanged to the usual Enter handling.
        Tecla = 0;
        proximo->setFocus();
        return;
      }
  };
  kv::Eventos(DBEpisstvpis)->OnKeyDown = segue(TabCofins, DBEditcofcst);
  kv::Eventos(DBEditcofstvcofins)->OnKeyDown = segue(TabPis, DBEditpiscst);
  kv::Eventos(DBEditpiscst)->OnExit = [this](QObject*) { codigoDigitado(false); };
  kv::Eventos(DBEditcofcst)->OnExit = [this](QObject*) { codigoDigitado(true); };
  kv::Eventos(CbTipoPis)->OnChange = [this](QObject*) { tipoMudou(false, false); };
  kv::Eventos(CbTipoCofins)->OnChange = [this](QObject*) { tipoMudou(true, false); };
  kv::Eventos(CbTipoCalculoPisSt)->OnChange = [this](QObject*) { tipoMudou(false, true); };
  kv::Eventos(CbTipoCofinsSt)->OnChange = [this](QObject*) { tipoMudou(true, true); };
  // Opens the table's screen and then puts the focus back on the edit the label belongs to. The
  // click handlers capture this lambda by value, as it is a local of the constructor.
  const auto tabela = [this](const char* Tabela, const char* Direito, QLineEdit* Foco) {
    AbreTabela(QString::fromLatin1(Tabela), QStringLiteral("M"), QString::fromLatin1(Direito), nullptr, QString());
    Foco->setFocus();
  };
  kv::Eventos(LbPis)->OnClick = [tabela, this](QObject*) { tabela("TribPisCofins", "piscofinsver", DBEditpiscst); };
  kv::Eventos(JvLabel1)->OnClick = [tabela, this](QObject*) { tabela("TribPisCofins", "piscofinsver", DBEditcofcst); };
  kv::Eventos(LbCodigoCredito)->OnClick = [tabela, this](QObject*) { tabela("piscredito", "piscreditover", DbCodigoCredito); };
  kv::Eventos(LbCodigoRetencao)->OnClick = [tabela, this](QObject*) { tabela("pisretencao", "pisretencaover", EdtPisRetencao); };
  kv::Eventos(JvLabel2)->OnClick = [tabela, this](QObject*) { tabela("pisretencao", "pisretencaover", EdtCofinsRetencao); };
  AjustaResolucao(this);
}

// Because silence counts as "SIM", a caller that compares with "SIM" goes ahead when nobody
// answers. Word a new question so that yes is an acceptable answer for an empty chair.
QString TFormDetalheItem::pergunta20(const QString& Texto, const QString& Titulo, const QString& Tipo) {
  // The shared dialog answers by itself ("SIM") when its 20 seconds run out.
  return MostraMensagem(Texto, Titulo, Tipo, 0, clYellow, 20, 0);
}

// Returns false when the detail cannot be loaded, and then no window appears. True means only that
// the window was shown and closed again, not that something was saved. ShowModal blocks, and
// fechando may already have dropped doc_ when it returns, so doc_ must not be used after it.
bool TFormDetalheItem::CarregarDetalhe(const QString& RecnoItem, const QString& Tipo, const QString& Descricao,
                                       const QString& RecnoCabecalho, const QString& TabelaItens) {
  doc_ = piscofinsmov::CarregaDetalhe(sessao_.Base, RecnoItem, Tipo, RecnoCabecalho, TabelaItens);
  if (!doc_) return false;
  doc_->FechadaSoLeitura = sessao_.Config.editarbaseeicms;
  LbSelecao->setText(u' ' + Descricao);
  LbDescricaoPis->clear();
  LbDescricaoCOFINS->clear();
  // The controls are filled before the kind rules run further down, because tipoMudou takes the
  // kind from the combo's text and calls leCampos(), which would otherwise read what the edits
  // held before.
  mostra();
  PgDetalhe->setCurrentWidget(TabPis);
  if (!doc_->Item.value(QStringLiteral("piscst")).toString().isEmpty()) pintaDetalhe(CbTipoPis, false);
  if (!doc_->Item.value(QStringLiteral("cofcst")).toString().isEmpty()) pintaDetalhe(CbTipoCofins, false);
  // The kind rules as if each combo had changed.
  for (bool cofins : {false, true})
    for (bool st : {false, true}) tipoMudou(cofins, st);
  // The ICMS page by the network option; a closed note keeps both rows as they are.
  const int pagina = PgDetalhe->indexOf(TabSheet2);
  if (!sessao_.Config.editarbaseeicms) {
    PgDetalhe->setTabVisible(pagina, false);
  } else if (doc_->NotaFechada()) {
    fechaParaEdicao();
  }
  DBEditpiscst->setFocus();
  ShowModal();
  return true;
}

void TFormDetalheItem::fechaParaEdicao() {
  // From here on leCampos, tipoMudou, codigoDigitado, BtSalvarClick and fechando return at once,
  // so no change reaches doc_ and no question is asked on closing. The edits are made read-only
  // instead of disabled, which leaves their text selectable.
  soLeitura_ = true;
  for (const LigacaoDetalhe& l : LigacoesDetalhe)
    if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(l.Controle))) {
      e->setReadOnly(true);
      kv::DefineCorControle(e, clSilver);
    }
  for (QComboBox* c : {CbTipoPis, CbTipoCofins, CbTipoCalculoPisSt, CbTipoCofinsSt}) c->setEnabled(false);
}

void TFormDetalheItem::mostra() {
  // Setting a combo's index fires its change handler, which would run the kind rules and come back
  // here through aplicaGrupo. The flag makes tipoMudou and leCampos return while the controls are
  // only half filled.
  mostrando_ = true;
  for (const LigacaoDetalhe& l : LigacoesDetalhe) {
    const ValoresLinha& v = l.Cabecalho ? doc_->Cabecalho : doc_->Item;
    const QVariant valor = v.value(QString::fromLatin1(l.Coluna));
    if (auto* c = findChild<QComboBox*>(QString::fromLatin1(l.Controle))) {
      c->setCurrentIndex(std::max(0, c->findText(valor.toString())));
    } else if (auto* e = findChild<QLineEdit*>(QString::fromLatin1(l.Controle))) {
      // Three rate columns are shown with three decimals (1.65 as 1.650), the other numbers with
      // two. leCampos() compares the text with these same two formats to tell an untouched edit,
      // so a format added here must be added there as well.
      e->setText(!l.Numero ? valor.toString()
                           : FormatFloat(QString::fromLatin1(l.Coluna) == u"pisppis" || QString::fromLatin1(l.Coluna) == u"cofpcofins" ||
                                                 QString::fromLatin1(l.Coluna) == u"cofstpcofins"
                                             ? QStringLiteral("0.000")
                                             : QStringLiteral("#,##0.00"),
                                         valor.toDouble()));
    }
  }
  mostrando_ = false;
}

void TFormDetalheItem::leCampos() {
  // doc_ is tested because the edits can still lose the focus after fechando has dropped it.
  if (!doc_ || mostrando_ || soLeitura_) return;
  for (const LigacaoDetalhe& l : LigacoesDetalhe) {
    auto* e = findChild<QLineEdit*>(QString::fromLatin1(l.Controle));
    if (!e || e->isReadOnly()) continue;
    ValoresLinha& v = l.Cabecalho ? doc_->Cabecalho : doc_->Item;
    const QString col = QString::fromLatin1(l.Coluna);
    QVariant novo;
    if (l.Numero) {
      LimitesNumero lim;
      lim.Casas = 4;
      const QString t = e->text().trimmed();
      // An empty number counts as zero.
      const NumeroDigitado n = LeNumeroDigitado(t.isEmpty() ? QStringLiteral("0") : t, lim);
      if (!n.Valido) {
        MostraMensagem(TextoNumeroRecusado(sessao_.Apelido(), col, n), QStringLiteral("Atenção"), QStringLiteral("OK"),
                       0, clRed, 0, 0, e);
        // Stops at the first number refused: the edits above it in the table are already in doc_,
        // the ones below it are not read on this pass.
        return;
      }
      // A value left as shown keeps the stored one, to the last place.
      if (e->text() == FormatFloat(QStringLiteral("#,##0.00"), v.value(col).toDouble()) ||
          e->text() == FormatFloat(QStringLiteral("0.000"), v.value(col).toDouble()))
        continue;
      // Reached only if the text differs from the stored value as displayed. A stored 10.4567
      // appears with two decimals, ending in 46; without the test above, merely leaving the edit
      // would cut the stored value down to those two decimals.
      novo = n.Valor;
    } else {
      novo = e->text().trimmed();
    }
    // Only a real difference is stored. An item change also raises editado_; a header change needs
    // no flag, since alterado() finds it by comparing the header with the row as read.
    if (!MesmoValorAuditado(v.value(col), novo)) {
      v.insert(col, novo);
      if (!l.Cabecalho) editado_ = true;
    }
  }
}

// Merges the columns a rule returned into the item, then opens or closes the group's edits as the
// rule says. The closing mostra() rewrites every linked control from doc_, so typed text that is
// not yet in doc_ would be lost; that is why tipoMudou calls leCampos() first. The kind combo is
// only ever closed here, never opened again.
void TFormDetalheItem::aplicaGrupo(const piscofinsmov::EstadoGrupo& E, const piscofinsmov::ColunasTributo& Col) {
  for (auto it = E.Campos.cbegin(); it != E.Campos.cend(); ++it)
    if (!MesmoValorAuditado(doc_->Item.value(it.key()), it.value())) {
      doc_->Item.insert(it.key(), it.value());
      editado_ = true;
    }
  const EditsGrupo& g = editsDoGrupo(Col);
  const auto w = [this](const char* n) { return findChild<QWidget*>(QString::fromLatin1(n)); };
  pintaDetalhe(w(g.Base), E.Base);
  pintaDetalhe(w(g.Aliquota), E.Aliquota);
  pintaDetalhe(w(g.Valor), E.ValorUnidade);
  pintaDetalhe(w(g.Total), E.Total);
  if (!E.Tipo) pintaDetalhe(w(g.Tipo), false);
  mostra();
}

// Runs on a change of a kind combo, and once for each of the four groups when the window loads. It
// does nothing while mostra() is filling the combos, which keeps the two from calling each other
// without end.
void TFormDetalheItem::tipoMudou(bool Cofins, bool St) {
  if (!doc_ || mostrando_ || soLeitura_) return;
  leCampos();
  if (St) {
    QComboBox* c = Cofins ? CbTipoCofinsSt : CbTipoCalculoPisSt;
    const piscofinsmov::ColunasTributo& col = Cofins ? piscofinsmov::ColunasCofinsSt() : piscofinsmov::ColunasPisSt();
    piscofinsmov::EstadoGrupo e = piscofinsmov::RegraTipoSt(c->currentText());
    e.Campos.insert(QString::fromLatin1(col.Tipo), c->currentText());
    // With the kind unchanged, as in the pass made on loading, the rule's values are thrown away
    // and only its open and closed flags are used. Opening an item stored as "Percentual"
    // therefore sets up the edits without touching its ST figures.
    if (MesmoValorAuditado(doc_->Item.value(QString::fromLatin1(col.Tipo)), c->currentText())) e.Campos.clear();
    aplicaGrupo(e, col);
    return;
  }
  QComboBox* c = Cofins ? CbTipoCofins : CbTipoPis;
  const piscofinsmov::ColunasTributo& col = Cofins ? piscofinsmov::ColunasCofins() : piscofinsmov::ColunasPis();
  // Unlike the ST rule, this one is given the item and its values are applied even when the kind
  // is the same; only the kind column itself depends on a difference.
  piscofinsmov::EstadoGrupo e = piscofinsmov::RegraTipo(c->currentText(), doc_->Item, col, Cofins);
  if (!MesmoValorAuditado(doc_->Item.value(QString::fromLatin1(col.Tipo)), c->currentText()))
    e.Campos.insert(QString::fromLatin1(col.Tipo), c->currentText());
  // "Percentual" puts the item in edit, as its rule fills what it lacks.
  if (c->currentText() == u"Percentual") editado_ = true;
  aplicaGrupo(e, col);
}

void TFormDetalheItem::codigoDigitado(bool Cofins) {
  if (!doc_ || soLeitura_) return;
  QLineEdit* e = Cofins ? DBEditcofcst : DBEditpiscst;
  const QString codigo = e->text().trimmed();
  const QString col = Cofins ? QStringLiteral("cofcst") : QStringLiteral("piscst");
  // An unchanged code is skipped only if its description is already on the screen. CarregarDetalhe
  // clears the descriptions, so the first exit from the edit looks the code up even when nothing
  // was typed, and that fills the label.
  if (codigo == doc_->Item.value(col).toString() && !codigo.isEmpty() && (Cofins ? LbDescricaoCOFINS : LbDescricaoPis)->text().size())
    return;
  // Stored before the lookup, so a code that is not found stays in the item as typed. A blank code
  // is stored too, but no rule is applied for it.
  doc_->Item.insert(col, codigo);
  if (codigo.isEmpty()) return;
  editado_ = true;
  const piscofinsmov::CodigoPisCofins c = piscofinsmov::LeCodigo(sessao_.Rede(), codigo, Cofins, doc_->Item.value(QStringLiteral("empresa")).toString());
  if (!c.Achou) {
    pergunta20(sessao_.Apelido() + QStringLiteral(" código [") + codigo + QStringLiteral("] não encontrado verifique !!!"),
               QStringLiteral("Atenção"), QStringLiteral("ERRO"));
    return;
  }
  (Cofins ? LbDescricaoCOFINS : LbDescricaoPis)->setText(c.Descricao);
  aplicaGrupo(piscofinsmov::AplicaCodigo(c, doc_->Item, Cofins ? piscofinsmov::ColunasCofins() : piscofinsmov::ColunasPis(), Cofins),
              Cofins ? piscofinsmov::ColunasCofins() : piscofinsmov::ColunasPis());
}

namespace {
// Walks the columns of b only, so the edited row must be passed as b: a column that an edit or a
// rule has added is then noticed. If a lacks the column, an empty QVariant is compared in its
// place.
bool difereDetalhe(const ValoresLinha& a, const ValoresLinha& b) {
  for (auto it = b.cbegin(); it != b.cend(); ++it)
    if (!MesmoValorAuditado(a.value(it.key()), it.value())) return true;
  return false;
}
}  // namespace

// editado_ is needed besides the comparison, because a rule or a code lookup can put the item in
// edit while its values still equal those read.
bool TFormDetalheItem::itemEmEdicao() const {
  return doc_ && (editado_ || difereDetalhe(doc_->ItemLido, doc_->Item));
}

bool TFormDetalheItem::alterado() const {
  if (!doc_) return false;
  return itemEmEdicao() || difereDetalhe(doc_->CabecalhoLido, doc_->Cabecalho);
}

// Saves the item and the note's totals and returns true only if they were written. The order
// matters: read the edits, ask about the item's ICMS, check the codes, ask about the note's ICMS,
// write. Nothing reaches the database before GravaDetalhe, so each earlier return leaves the
// stored rows as they were.
bool TFormDetalheItem::BtSalvarClick() {
  if (!doc_ || soLeitura_) return false;
  // Needed because the last edit may not have been left yet, for example when the save comes from
  // closing the window.
  leCampos();
  // Each flag becomes true only when ICMS values were changed by hand and the question was
  // answered "SIM"; GravaDetalhe receives them to tell the two cases apart.
  bool marcaItem = false, marcaCab = false;
  if (piscofinsmov::IcmsAlterado(doc_->ItemLido, doc_->Item)) {
    if (pergunta20(sessao_.Apelido() + QStringLiteral(", alterando manualmente o sistema não fará mais o cáclculo "
                                                      "automático de ICMS e ICMS-ST para este item, deseja alterar "
                                                      "continuar ?"),
                   QStringLiteral("Responda-me"), QStringLiteral("?")) != u"SIM") {
      // Anything but "SIM" puts back the whole item row, PIS and COFINS entries included, and ends
      // the save. Header values typed remain in doc_ and are still pending.
      doc_->Item = doc_->ItemLido;
      editado_ = false;
      mostra();
      return false;
    }
    marcaItem = true;
  }
  // The item's codes are checked, when the item is saved, before the note's
  // question: a code missing stops the save there. Only the note's values
  // typed, the item is not saved and its codes are not asked for.
  const piscofinsmov::RecusaCodigo r =
      itemEmEdicao() ? piscofinsmov::ChecaCodigos(sessao_.Base, *doc_) : piscofinsmov::RecusaCodigo{};
  if (!r.Texto.isEmpty()) {
    // The page is brought to the front before the message, so that the edit named in Foco can take
    // the focus afterwards.
    PgDetalhe->setCurrentWidget(findChild<QWidget*>(r.Pagina));
    MostraMensagem(r.Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    if (QWidget* f = findChild<QWidget*>(r.Foco)) f->setFocus();
    return false;
  }
  // Declined for the note, its values typed are dropped and the item is saved
  // as it stands.
  if (piscofinsmov::IcmsAlterado(doc_->CabecalhoLido, doc_->Cabecalho)) {
    if (pergunta20(sessao_.Apelido() + QStringLiteral(", alterando manualmente o sistema não fará mais o cáclculo "
                                                      "automático de ICMS e ICMS-ST para o total da nota, deseja "
                                                      "alterar continuar ?"),
                   QStringLiteral("Responda-me"), QStringLiteral("?")) != u"SIM")
      doc_->Cabecalho = doc_->CabecalhoLido;
    else
      marcaCab = true;
  }
  // An empty text means that the rows were written; any other text is the reason for the refusal
  // and is shown as it is.
  const QString recusa = piscofinsmov::GravaDetalhe(sessao_.Base, *doc_, marcaItem, marcaCab);
  if (!recusa.isEmpty()) {
    // The rows as stored now are shown, what was typed dropped, and the window
    // keeps them as a closed note does.
    MostraMensagem(recusa, QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clRed, 0, 0);
    editado_ = false;
    mostra();
    if (doc_->NotaFechada()) fechaParaEdicao();
    return false;
  }
  editado_ = false;
  mostra();
  return true;
}

// Runs on every close, whether by the button or by the window frame. The blank PIS code is tested
// first, then the COFINS one, so with both blank only the PIS message appears. In either case the
// save is not offered and the pending changes go with doc_. The close action is not used, so the
// closing cannot be cancelled from here.
void TFormDetalheItem::fechando(TCloseAction&) {
  if (!doc_ || soLeitura_) return;
  leCampos();
  const QString& u = sessao_.Apelido();
  if (doc_->Item.value(QStringLiteral("piscst")).toString().trimmed().isEmpty()) {
    pergunta20(u + QStringLiteral(" código do Pis não pode ficar em branco esses dados adicionais da nota serão "
                                  "descartados !!!"),
               QStringLiteral("Atenção"), QStringLiteral("ERRO"));
  } else if (doc_->Item.value(QStringLiteral("cofcst")).toString().trimmed().isEmpty()) {
    pergunta20(u + QStringLiteral(" código do Cofins não pode ficar em branco esses dados adicionais da nota serão "
                                  "descartados !!!"),
               QStringLiteral("Atenção"), QStringLiteral("ERRO"));
  } else if (alterado() &&
             pergunta20(u + QStringLiteral(" houve modificações que não foram salvas deseja salvar?"),
                        QStringLiteral("Responda-me"), QStringLiteral("?")) == u"SIM") {
    // Reached on "SIM", which is also the answer when the 20 seconds run out: a changed item left
    // unattended is sent to the save.
    BtSalvarClick();
  }
  // With doc_ gone, exit and change events that still arrive find nothing to write to, and the
  // next CarregarDetalhe starts from a fresh load.
  doc_.reset();
}
