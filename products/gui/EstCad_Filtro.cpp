// The product filter panel of the register (PnFiltro). The statement and the
// description are composed in products/EstCadFiltro.h; this file reads the
// panel and reopens the list.
#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/gui/F3Sql.h"
#include "common/gui/KvCalendario.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/gui/KvControles.h"
#include "products/EstCadRegras.h"
#include "products/gui/EstCad.h"

using namespace Qt::StringLiterals;

namespace {

using kvrede::rede;

// Reads the filter panel into a ValoresFiltro, has ComporFiltro turn it into a statement, and
// reopens Arquivos->Estoque on it. ligaFiltro has to run first, since it binds the buttons, sets
// the masks and gives the panel its starting choices. From then on BtFiltroClick shows the panel,
// FiltroSigaClick applies it and CancelaFiltroClick drops the condition. The condition,
// ResumoFiltro and ColunaOrdem are state of the form that outlives the panel. Printing goes
// through a callable installed from outside, which receives the statement the list is open on.
bool editandoFiltro(const TDataSet* d) { return d && (d->State() == dsEdit || d->State() == dsInsert); }

}  // namespace

// A plain snapshot of the controls: nothing is validated here and no state changes. Codes,
// descriptions, groups and extra fields keep the spaces typed around them, while supplier, prices,
// place and register number are trimmed.
ValoresFiltro TEstoqueCadastro::ValoresDoFiltro() const {
  ValoresFiltro v;
  v.ComoFiltrar = ComoFiltrar->currentText();
  v.Codigo = CodigoFiltro->text();
  v.CodigoReferencia = EdCodigoReferencia->text();
  v.CodigoFabrica = CodigoFabricaFiltro->text().trimmed();
  v.Descricao = DescricaoFiltro->text();
  v.Fornecedor = FornecedorFiltro->text().trimmed();
  // One supplier per line; blank lines are dropped, so "A", "", " B " gives the two names A and B.
  for (const QString& l : FornecedorMemo->toPlainText().split(u'\n'))
    if (!l.trimmed().isEmpty()) v.Fornecedores << l.trimmed();
  // isVisibleTo asks whether the list would show inside the panel, so the answer does not depend
  // on the panel itself being on screen.
  v.EmpresasVisiveis = CbEmpresaEstoque->isVisibleTo(PnFiltro);
  v.TotalEmpresas = CbEmpresaEstoque->count();
  for (int i = 0; i < CbEmpresaEstoque->count(); ++i)
    if (CbEmpresaEstoque->item(i)->checkState() == Qt::Checked) v.EmpresasMarcadas << CbEmpresaEstoque->item(i)->text();
  v.Grupo = GrupoFiltro->text();
  v.SubGrupo = SubGrupoFiltro->text();
  v.MenorVenda = MenorVenda->text().trimmed();
  v.MaiorVenda = MaiorVenda->text().trimmed();
  v.MenorCompra = MenorCompra->text().trimmed();
  v.MaiorCompra = MaiorCompra->text().trimmed();
  v.TipoProduto = CbTipoProduto->currentText();
  v.Local = LocalFiltro->text().trimmed();
  v.Registro = RegistroFiltro->text().trimmed();
  v.Pesavel = CbPesavel->currentText();
  v.Ativo = CbAtivo->currentText();
  v.Extra1 = Extra1Filtro->text();
  v.Extra2 = Extra2Filtro->text();
  v.Extra3 = Extra3Filtro->text();
  v.NomeExtra1 = LbExtra1->text();
  v.NomeExtra2 = LbExtra2->text();
  v.NomeExtra3 = LbExtra3->text();
  v.Promocao = CkPromocao->isChecked();
  // The update date-times as shown, each empty place a blank: "01/12/26   10:00"
  // is of 2026, "_1/12/2026" the 1st.
  v.InicioAtualizado = TextoDoCampo(InicioAtualizado);
  v.FimAtualizado = TextoDoCampo(FimAtualizado);
  // The purchase dates as typed: "01/12/26" is 01/12/2026.
  v.InicioCompra = DataDigitadaNoCampo(InicioCompraFiltro);
  v.FimCompra = DataDigitadaNoCampo(FimCompraFiltro);
  // Tudo has no entry here: with none of these checked, Saldo keeps the default of ValoresFiltro.
  // Were two checked at once, the later entry would win.
  const std::pair<QRadioButton*, SituacaoSaldo> saldos[] = {
      {Positivo, SituacaoSaldo::Positivo},           {Negativo, SituacaoSaldo::Negativo},
      {Zerado, SituacaoSaldo::Zerado},               {DiferenteZero, SituacaoSaldo::DiferenteZero},
      {CkAbaixoMinimo, SituacaoSaldo::AbaixoMinimo}, {SaldoIgualMinimo, SituacaoSaldo::IgualMinimo},
      {CkCodFabCruzado, SituacaoSaldo::CodFabCruzado}};
  for (const auto& [radio, saldo] : saldos)
    if (radio->isChecked()) v.Saldo = saldo;
  return v;
}

// An edit or insertion under way is cancelled, not posted, so what was typed into the product is
// discarded once the panel is asked for.
void TEstoqueCadastro::BtFiltroClick(QObject*) {
  if (Arquivos && editandoFiltro(&Arquivos->Estoque)) Arquivos->Estoque.Cancel();
  Preview->setEnabled(true);
  LimpaCampos->setEnabled(true);
  // Sized before it is centred, so the placing works on the final size.
  PnFiltro->adjustSize();
  CentralizaPainel(PnFiltro, CodigoFiltro, width(), height(), true, QString());
}

// Runs in a fixed order: prices checked, statement composed, refusal told, and only then the list
// reopened. FiltroSiga calls it with (true, false) and Preview with (true, true).
void TEstoqueCadastro::FiltroSigaClick(bool Fecha, bool Imprime) {
  if (!PnFiltro->isVisible() || !Arquivos) return;
  const ValoresFiltro v = ValoresDoFiltro();
  // Must follow the order of LimitesDePreco and be no shorter, as both are walked with the same
  // index.
  QLineEdit* campos[] = {MenorVenda, MaiorVenda, MenorCompra, MaiorCompra};
  int i = 0;
  for (const LimitePreco& l : LimitesDePreco(v)) {
    // The index also advances past empty limits: with only MaiorVenda typed, the second turn has i
    // = 1 and campos[1] is that field. No result is tested, so only an exception stops the filter
    // here, and it comes before Ocupado(true).
    if (!l.Texto->isEmpty()) ValidaValorPadrao(SessaoDoPrograma().Apelido(), *l.Texto, l.Nome, campos[i]);
    ++i;
  }
  const FiltroComposto f = ComporFiltro(v, ColunaOrdem);
  if (!f.Recusa.isEmpty()) {
    // The panel stays open with what was typed and the list as it was.
    MostraMensagem(SessaoDoPrograma().Apelido() + f.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed,
                   0, 0);
    return;
  }
  Ocupado(true);
  // When the condition does not change, the stored condition, summary and button picture stay as
  // they were, yet the statement is still opened below.
  if (f.MudaCondicao) {
    ResumoFiltro = f.Resumo;
    DefineCondicaoFiltro(f.Condicao);
    marcaFiltro(!f.Condicao.isEmpty());
  }
  const bool abriu = AbreConsulta(&Arquivos->Estoque, rede(), f.Sql);
  if (Variaveis)
    FormataTituloGrade(DbgEstoque, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, ColunaDestaque);
  // The count belongs to the list just opened, so a failed opening leaves the former caption.
  if (abriu) SetCaption(TituloFiltrado(Arquivos->Estoque.RecordCount()));
  Ocupado(false);
  if (Fecha) {
    PnFiltro->hide();
    DbgEstoque->setFocus();
  }
  if (Imprime) DefineImprimir();
}

namespace {
// A static inside the function is built on first use, so the callable can be installed from
// another file's start-up code whatever the initialisation order.
ImpressaoCadastroEstoque& impressaoCadastroEstoque() {
  static ImpressaoCadastroEstoque f;
  return f;
}
}  // namespace

// A later call replaces the earlier callable, and an empty one uninstalls it.
void DefineImpressaoCadastroEstoque(ImpressaoCadastroEstoque f) { impressaoCadastroEstoque() = std::move(f); }

bool ImpressaoCadastroEstoqueInstalada() { return static_cast<bool>(impressaoCadastroEstoque()); }

// Works on a copy of the callable, so installing another while it runs does not destroy the one in
// use. The statement comes from the open list, not from the panel. With BtImprimir disabled,
// Preview filters without printing.
void TEstoqueCadastro::DefineImprimir() {
  const ImpressaoCadastroEstoque f = impressaoCadastroEstoque();
  if (!f || !Arquivos || !BtImprimir->isEnabled()) return;
  SetWindowState(wsMinimized);
  f(Arquivos->Estoque.SQL.Text(), ResumoFiltro, ColunaOrdem);
  SetWindowState(wsMaximized);
}

// Changes only the button's look; the condition itself is set by the callers.
void TEstoqueCadastro::marcaFiltro(bool Ativo) {
  BtFiltro->setToolTip(Ativo ? u"Filtro ativo"_s : u"Filtrar estoque"_s);
  carregaFiguraBotao(BtFiltro, Ativo ? u"PeqFiltroOn"_s : u"PeqFiltroOff"_s);
}

// What was typed stays on the panel for its next opening; LimpaCamposClick is what empties it.
void TEstoqueCadastro::CancelaFiltroClick(QObject*) {
  if (!Arquivos) return;
  // The filter the list no longer shows is dropped: the code suggestion, the
  // label batch, the grid combination and the ordering follow the list.
  DefineCondicaoFiltro(QString());
  AbreConsulta(&Arquivos->Estoque, rede(), SqlSemFiltro(ColunaOrdem));
  if (Variaveis)
    FormataTituloGrade(DbgEstoque, Variaveis->CorSolida.Color, Variaveis->CorSolida.FontColor, ColunaDestaque);
  SetCaption(TituloFiltrado(Arquivos->Estoque.RecordCount()));
  marcaFiltro(false);
  PnFiltro->hide();
  DbgEstoque->setFocus();
}

// Leaves the list, the company marks and ComoFiltrar untouched. The edit inside an editable combo
// box is skipped, because clearing it would blank the text while the chosen index stayed.
void TEstoqueCadastro::LimpaCamposClick(QObject*) {
  for (QLineEdit* e : PnFiltro->findChildren<QLineEdit*>())
    if (!qobject_cast<QComboBox*>(e->parentWidget())) e->clear();
  CbTipoProduto->setCurrentIndex(0);
  CbPesavel->setCurrentIndex(0);
  CbAtivo->setCurrentIndex(0);
  Tudo->setChecked(true);
  FornecedorMemo->clear();
}

// Enter moves the name to the memo and is consumed by zeroing Key; on an empty field it passes on.
// Repeated names are not filtered out.
void TEstoqueCadastro::FornecedorFiltroKeyPress(QObject*, QChar& Key) {
  if (Key == QChar(13) && !FornecedorFiltro->text().trimmed().isEmpty()) {
    FornecedorMemo->appendPlainText(FornecedorFiltro->text().trimmed());
    FornecedorFiltro->clear();
    Key = QChar();
  }
}

// Delete drops the whole supplier choice, field and memo alike, not a single character.
void TEstoqueCadastro::FornecedorFiltroKeyDown(QObject*, int& Key, TShiftState) {
  if (Key != VK_DELETE) return;
  FornecedorFiltro->clear();
  FornecedorMemo->clear();
  Key = 0;
}

// The flag remembers the last mark given to all companies, not their present marks: a click flips
// it and overwrites whatever was marked by hand.
void TEstoqueCadastro::ImEmpresaEstoqueClick(QObject*) {
  marcandoEmpresas_ = !marcandoEmpresas_;
  for (int i = 0; i < CbEmpresaEstoque->count(); ++i)
    CbEmpresaEstoque->item(i)->setCheckState(marcandoEmpresas_ ? Qt::Checked : Qt::Unchecked);
}

void TEstoqueCadastro::SaidaObjetosClick(QObject*) {
  PnFiltro->hide();
  DbgEstoque->SetSelectedIndex(0);
  DbgEstoque->setFocus();
}

void TEstoqueCadastro::Btx1Click(QObject*) {
  PnFiltro->hide();
  DbgEstoque->setFocus();
}

void TEstoqueCadastro::CapturaClick(QObject*) {
  AbreAjudaF3(u"fornec"_s, u"rede"_s, u"Fantasia"_s, QString(), QString(), u"Relação de Fornecedores"_s, 450, 0, 0,
              450, nullptr, u"fantasia"_s, QString(), FornecedorFiltro);
  FornecedorFiltro->setFocus();
}

// Bound to the exit of the four date fields. A hidden panel ends the check, so putting the panel
// away with a half-typed date raises no message afterwards.
void TEstoqueCadastro::TesteData(QObject* Sender) {
  auto* e = qobject_cast<TMaskEdit*>(Sender);
  if (!e || !PnFiltro->isVisible()) return;
  // Checked as the filter reads it: a two-digit year is 20yy, the day's first
  // place left blank that day, a blank inside a number no date.
  if (e == InicioAtualizado || e == FimAtualizado) {
    const QString texto = TextoDoCampo(e);
    if (!DataNaoDigitada(texto)) ValidaDataHoraDigitada(SessaoDoPrograma().Apelido(), texto, u"a Data"_s, e);
    return;
  }
  const QString texto = DataDigitadaNoCampo(e);
  // A text that does not begin with a digit counts as not typed and is left alone.
  if (!texto.isEmpty() && texto.at(0).isDigit()) ValidaData(SessaoDoPrograma().Apelido(), texto, u"a Data"_s, e);
}

// Run it once per form: a second run would chain the mouse-move handler onto its former self and
// connect the upper-case slots twice.
void TEstoqueCadastro::ligaFiltro() {
  for (const auto& [botao, acao] : std::initializer_list<std::pair<QWidget*, kv::NotifyEvent>>{
           {BtFiltro, [this](QObject* s) { BtFiltroClick(s); }},
           {FiltroSiga, [this](QObject*) { FiltroSigaClick(true, false); }},
           {Preview, [this](QObject*) { FiltroSigaClick(true, true); }},
           {CancelaFiltro, [this](QObject* s) { CancelaFiltroClick(s); }},
           {LimpaCampos, [this](QObject* s) { LimpaCamposClick(s); }},
           {SaidaObjetos, [this](QObject* s) { SaidaObjetosClick(s); }},
           {Btx1, [this](QObject* s) { Btx1Click(s); }},
           {Captura, [this](QObject* s) { CapturaClick(s); }},
           {LbEmpresaFiltro, [this](QObject* s) { ImEmpresaEstoqueClick(s); }}})
    kv::Eventos(botao)->OnClick = acao;
  // The panel follows the mouse while it is held with the left button by its
  // title or its background: their mouse events reach the panel, the one
  // handle, in screen positions.
  kv::TEventosControle* alca = kv::Eventos(PnFiltro);
  // Keeps the distance from the panel's position to the mouse. Grabbed at screen (500, 300) with
  // the panel at (400, 200), it holds (100, 100); a move to (520, 310) then puts the panel at
  // (420, 210).
  alca->OnMouseDown = [this](QObject*, TMouseButton b, TShiftState, int x, int y) {
    if (b == mbLeft) pegaFiltro_ = PnFiltro->mapToGlobal(QPoint(x, y)) - PnFiltro->pos();
  };
  // The handler already there is copied before the assignment replaces it, and is still called
  // after the move.
  alca->OnMouseMove = [this, antes = alca->OnMouseMove](QObject* s, TShiftState sh, int x, int y) {
    if (pegaFiltro_) PnFiltro->move(PnFiltro->mapToGlobal(QPoint(x, y)) - *pegaFiltro_);
    if (antes) antes(s, sh, x, y);
  };
  alca->OnMouseUp = [this](QObject*, TMouseButton, TShiftState, int, int) { pegaFiltro_.reset(); };
  for (QWidget* w : {static_cast<QWidget*>(FornecedorMemo), static_cast<QWidget*>(ComoFiltrar)})
    kv::Eventos(w)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { FornecedorFiltroKeyDown(s, k, sh); };
  kv::Eventos(CbTipoProduto)->OnKeyDown = [this](QObject*, int& k, TShiftState) {
    if (k == VK_DELETE) {
      CbTipoProduto->setCurrentIndex(0);
      k = 0;
    }
  };
  for (TMaskEdit* e : {InicioAtualizado, FimAtualizado, InicioCompraFiltro, FimCompraFiltro}) {
    // In these masks the "1" keeps the separators in the text and "_" marks an empty place, so
    // readers of the field meet both.
    e->SetEditMask(e == InicioAtualizado || e == FimAtualizado ? u"99/99/9999 99:99;1;_"_s : u"99/99/9999;1;_"_s);
    kv::Eventos(e)->OnExit = [this](QObject* s) { TesteData(s); };
  }
  // The calendars open under their field.
  const std::pair<QLabel*, TMaskEdit*> calendarios[] = {{Image12, InicioAtualizado},
                                                         {Image13, FimAtualizado},
                                                         {Image8, InicioCompraFiltro},
                                                         {Image9, FimCompraFiltro}};
  for (const auto& [rotulo, edicao] : calendarios) {
    rotulo->setCursor(Qt::PointingHandCursor);
    // The pointer is copied into the handler, since the table it comes from ends with this method.
    // The point is the field's lower left corner, passed with y before x.
    kv::Eventos(rotulo)->OnClick = [e = edicao](QObject*) {
      const QPoint abaixo = e->mapToGlobal(QPoint(0, e->height()));
      MostraCalendario(e, nullptr, abaixo.y(), abaixo.x());
    };
  }
  Captura->setCursor(Qt::PointingHandCursor);
  LbEmpresaFiltro->setCursor(Qt::PointingHandCursor);
  // Codes, descriptions, places and the extra fields are typed in upper case.
  for (QLineEdit* e : {CodigoFiltro, DescricaoFiltro, LocalFiltro, Extra1Filtro, Extra2Filtro, Extra3Filtro})
    connect(e, &QLineEdit::textEdited, this, kv::protegido([e](const QString& t) {
              // setText does not emit textEdited, so this does not call itself. It does send the
              // cursor to the end, hence the saved position: "AbC" with the cursor at 2 becomes
              // "ABC" still at 2.
              if (t == t.toUpper()) return;
              const int pos = e->cursorPosition();
              e->setText(t.toUpper());
              e->setCursorPosition(pos);
            }));
  // Marks only the companies already in the list, so the list has to be filled before this runs.
  for (int i = 0; i < CbEmpresaEstoque->count(); ++i) CbEmpresaEstoque->item(i)->setCheckState(Qt::Checked);
  ComoFiltrar->setCurrentIndex(0);
  CbAtivo->setCurrentIndex(0);
  Tudo->setChecked(true);
}
