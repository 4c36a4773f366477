/*
 * Runs the label generator window, from a batch of products edited in a grid to the printed or
 * previewed labels. A code typed in the grid is looked up and fills its row; "Siga" then checks
 * the numbers, posts the row, spreads the batch over a label table and hands that table to the
 * layout the configuration selects. The batch and label tables are named through NomeTabelaMaquina
 * and reached over the same connection. Test mode leaves the batch alone and prints a sample. The
 * layout forms are kept in members, because the preview can go on reading them after the print
 * call returns.
 */
#include "reports/gui/CodBarra.h"

#include <QAbstractButton>
#include <QIcon>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/CriadorTabelas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"
#include "platform/KvRelatorio.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvCorGui.h"
#include "platform/gui/KvGrade.h"
#include "products/EstEtiquetaRegras.h"
#include "reports/DbFastReport.h"
#include "reports/EtiquetaLayouts.h"
#include "reports/UntFuncoesGenericas_Relatorios.h"
#include "reports/gui/EtqConfig.h"
#include "reports/gui/PreImpNw.h"
#include "stock/UntFuncoesEstoque.h"

namespace {

void atencaoEtiqueta(const QString& Texto) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

// A whole number of an option edit, the shop's way ("1.000"), once the print
// checked it (numerosConferidos); 0 for a blank.
int inteiroDaTela(const QString& t) {
  const std::optional<qint64> v = InteiroDoTexto(t);
  // The ceiling is the 99999 that numerosConferidos also sets, so a number that passed the check
  // comes through unchanged. Anything outside the range gives 0 as a blank does: "100000" gives 0.
  return v && *v >= 0 && *v <= 99999 ? int(*v) : 0;
}

// The grid's columns: field, title, width in characters (0: the field's), read-only.
struct ColunaEtiqueta {
  const char* campo;
  const char* titulo;
  int largura;
  bool somenteLeitura;
  // True for the money columns, which AfterOpen shows as "#,##0.00".
  bool mascara;
};
constexpr ColunaEtiqueta colunasEtiqueta[] = {
    {"codigo", "Código", 0, false, false},          {"codigofornecedor", "Cód Fab", 15, false, false},
    {"empresa", "Empresa", 0, true, false},         {"descricao", "Descrição", 32, true, false},
    {"qtde", "Qtde", 8, false, false},              {"precovenda", "R$ 1", 8, true, true},
    {"precounitario", "R$ 2", 8, false, true},      {"desconto", "R$ 3", 8, false, true},
    {"acrescimo", "R$ 4", 8, false, true},          {"gradedesc1", "gradedesc1", 0, true, false},
    {"gradedesc2", "gradedesc2", 0, true, false},   {"PrecoPromocao", "PrecoPromocao", 0, false, true},
    {"PrecoRevenda", "PrecoRevenda", 0, false, true}, {"PrecoPromocaoRevenda", "PrecoPromocaoRevenda", 0, false, true},
};

// A lookup fills the row's read-only columns too (read-only to the user's typing only).
void poeEtiqueta(TDataSet* d, const char* campo, const QVariant& v) {
  TField* f = d->FieldByName(QString::fromLatin1(campo));
  // The field's own read-only state is remembered and put back, so the column stays closed or open
  // to typing as it was before.
  const bool ro = f->ReadOnly();
  f->SetReadOnly(false);
  // A number is set as a number, so no text with a decimal separator comes in between.
  if (v.typeId() == QMetaType::Double)
    f->SetAsFloat(v.toDouble());
  else
    f->SetAsString(v.toString());
  f->SetReadOnly(ro);
}

// The product found into the row.
void preencheEtiqueta(TDataSet* d, const etiqueta::ProdutoEtiqueta& p) {
  // A lookup puts the quantity back to 1, even over one typed earlier in the row. The two product
  // codes are not written here, because each lookup stores the typed one and fills in the other.
  poeEtiqueta(d, "qtde", 1.0);
  poeEtiqueta(d, "descricao", p.Descricao);
  poeEtiqueta(d, "precovenda", p.PrecoVenda);
  poeEtiqueta(d, "PrecoPromocao", p.PrecoPromocao);
  poeEtiqueta(d, "PrecoRevenda", p.PrecoRevenda);
  poeEtiqueta(d, "PrecoPromocaoRevenda", p.PrecoPromocaoRevenda);
}

}  // namespace

TCodigoBarra::TCodigoBarra(QWidget* owner) : TForm(owner, QStringLiteral("CodigoBarra")) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  SetPosition(poScreenCenter);
  KeyPreview = true;
  // Escape must not close the window by itself: OnKeyDown sends it through the exit button's path,
  // which first drops a row still being typed.
  EscFechaModal = false;
  lote_ = NomeTabelaMaquina(QStringLiteral("tempdetalhe"));
  tabela_ = NomeTabelaMaquina(QStringLiteral("tempcodbarra"));
  // Both queries use the one connection tmp() picks, where the batch and label tables are written.
  CpEtiqueta.SetConnection(tmp());
  CodBar.SetConnection(tmp());
  // The symbologies of form-file layouts; nothing reads the choice.
  for (const char* s : {"bcCode_2_5_interleaved", "bcCode_2_5_industrial", "bcCode_2_5_matrix", "bcCode39",
                        "bcCode39Extended", "bcCode128A", "bcCode128B", "bcCode128C", "bcCode93", "bcCode93Extended",
                        "bcCodeMSI", "bcCodePostNet", "bcCodeCodabar", "bcCodeEAN8", "bcCodeEAN13", "bcCodeUPC_A",
                        "bcCodeUPC_E0", "bcCodeUPC_E1", "bcCodeUPC_Supp2", "bcCodeUPC_Supp5", "bcCodeEAN128A",
                        "bcCodeEAN128B", "bcCodeEAN128C"})
    CbTipoCodBarra->addItem(QString::fromLatin1(s));
  // No form designer here: the button stays hidden.
  ConfigForm->hide();
  // Runs at each opening of the batch, so the titles, masks and lookups are in place again after
  // abreLote reads it anew for a new order, a clearing or the serial numbers.
  CpEtiqueta.AfterOpen = [this](TDataSet* d) {
    for (const auto& c : colunasEtiqueta) {
      TField* f = d->FindField(QString::fromLatin1(c.campo));
      if (!f) continue;
      f->SetDisplayLabel(QString::fromUtf8(c.titulo));
      if (c.largura) f->SetDisplayWidth(c.largura);
      f->SetReadOnly(c.somenteLeitura);
      if (c.mascara) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    }
    for (const char* oculto : {"recno", "numero", "local", "fantasia", "extra1", "extra2", "extra3", "lote", "grupo"})
      if (TField* f = d->FindField(QString::fromLatin1(oculto))) f->SetVisible(false);
    // The grid rows' descriptions only when the batch holds grid rows.
    const bool grade = !d->IsEmpty() && !d->FieldByName(QStringLiteral("gradedesc1"))->AsString().trimmed().isEmpty();
    // The test looks only at the row the query stands on after opening, the first one. An empty
    // batch hides both columns.
    for (const char* g : {"gradedesc1", "gradedesc2"}) d->FieldByName(QString::fromLatin1(g))->SetVisible(grade);
    // The typed code reaches the field only when a product is found for the row's company; on a
    // miss the handler returns and the row keeps its old values.
    d->FieldByName(QStringLiteral("codigo"))->OnSetText = [this](TField* f, const QString& Texto) {
      etiqueta::ProdutoEtiqueta p =
          etiqueta::ProdutoPorCodigo(rede(), Texto, f->DataSet()->FieldByName(QStringLiteral("empresa"))->AsString());
      if (!p.Achou) {
        atencaoEtiqueta(etiqueta::NaoEncontradoTexto(ApelidoLogado, false));
        return;
      }
      // The unit is asked for only when the shop uses related units and this product has some.
      // Leaving the choice empty keeps the product's values as they were read.
      if (UnidadesRelacionadasEmUso() && etiqueta::TemUnidadesRelacionadas(rede(), p.Recno)) {
        const EscolhaUnidadeRelacionada u =
            EscolheUnidade(p.Recno, QString(), QStringLiteral("1"),
                           f->DataSet()->FieldByName(QStringLiteral("empresa"))->AsString());
        if (!u.Unidade.isEmpty()) etiqueta::AplicaUnidade(rede(), p.Recno, u.Unidade, p);
      }
      f->SetAsString(Texto);
      poeEtiqueta(f->DataSet(), "codigofornecedor", p.CodigoFornecedor);
      preencheEtiqueta(f->DataSet(), p);
    };
    // The same lookup by the maker's code. It fills "codigo" in turn, and does not ask for a
    // related unit.
    d->FieldByName(QStringLiteral("codigofornecedor"))->OnSetText = [this](TField* f, const QString& Texto) {
      const etiqueta::ProdutoEtiqueta p = etiqueta::ProdutoPorFabrica(
          rede(), Texto, f->DataSet()->FieldByName(QStringLiteral("empresa"))->AsString());
      if (!p.Achou) {
        atencaoEtiqueta(etiqueta::NaoEncontradoTexto(ApelidoLogado, true));
        return;
      }
      f->SetAsString(Texto);
      poeEtiqueta(f->DataSet(), "codigo", p.Codigo);
      preencheEtiqueta(f->DataSet(), p);
    };
  };
  // RecusaQuantidade gives the refusal text, empty when the quantity is accepted. The focus is set
  // before Abort because nothing after it runs, and the abort also ends whatever asked for the
  // post: a refused quantity stops "Siga" before any label is written.
  CpEtiqueta.BeforePost = [this](TDataSet* d) {
    const QString recusa =
        etiqueta::RecusaQuantidade(ApelidoLogado, d->FieldByName(QStringLiteral("qtde"))->AsFloat());
    if (recusa.isEmpty()) return;
    atencaoEtiqueta(recusa);
    DbgCpEtiqueta->setFocus();
    Abort();
  };
  // A new row starts with the local company, which both lookups read from the row to search for
  // the product.
  CpEtiqueta.AfterInsert = [](TDataSet* d) { d->FieldByName(QStringLiteral("empresa"))->SetAsString(EmpresaLocal); };
  DbgCpEtiqueta->DefaultDrawing = false;
  DbgCpEtiqueta->OnDrawColumnCell = [this](QObject*, const QRect& r, int c, TColumn* k, TGridDrawState s) {
    // A column counts as read-only when either the column or its field is. The highlight is for
    // the cell that is both selected and focused. The colours must be on the canvas before the
    // default drawing below uses them.
    const etiqueta::CorCelulaEtiqueta cor = etiqueta::CorDaCelulaEtiqueta(
        k->ReadOnly || (k->Field() && k->Field()->ReadOnly()), (s & gdSelected) && (s & gdFocused));
    DbgCpEtiqueta->Canvas()->Brush.Color = TColor(cor.fundo);
    DbgCpEtiqueta->Canvas()->Font.Color = TColor(cor.fonte);
    DbgCpEtiqueta->DefaultDrawColumnCell(r, c, k, s);
  };
  DbgCpEtiqueta->OnTitleClick = [this](TColumn* c) {
    // Reopening the batch rebuilds the grid's columns: the clicked one is read first.
    const QString campo = c->FieldName();
    const int indice = c->Index();
    // The batch is read again in the new order: a row being typed is posted
    // first (its checks; refused, the order stays).
    BtEtiquetaSalvarClick(this);
    abreLote(campo);
    formataTitulos(indice);
  };
  OnKeyDown = [this](QObject*, int& Key, TShiftState) {
    kv::ReiniciaOcioso();
    if (Key == VK_ESCAPE) {
      Key = 0;
      BtEtiquetaSaidaClick(this);
    }
  };
  // The option edits turn light yellow on entry; leaving any of them gives the window
  // colour back and rewrites the letter size as a whole number of at least 4.
  for (QWidget* w : std::initializer_list<QWidget*>{FontSize, FontPreco, EdPrecoVenda, EdPrecoPromocao, EdPrecoRevenda,
                                                    EdPromocaoRevenda, Qt1, Qt2, Qt3, Qt4, CbTipoCodBarra}) {
    kv::Eventos(w)->OnEnter = [w](QObject*) { kv::DefineCorControle(w, CorCampoFocado); };
    kv::Eventos(w)->OnExit = [this, w](QObject*) {
      kv::DefineCorControle(w, clWindow);
      FontSize->setText(QString::number(etiqueta::TamanhoFonteDigitado(FontSize->text())));
    };
  }
  // FontPreco gets the same rewriting from its own signal, since the exit handlers above rewrite
  // only FontSize.
  connect(FontPreco, &QLineEdit::editingFinished, this, kv::protegido([this] {
            FontPreco->setText(QString::number(etiqueta::TamanhoFonteDigitado(FontPreco->text())));
          }));
  // The options' row is wider than the size the screen was scaled to, which only
  // shows once its controls are shown: the window grows to it about the centre it
  // was placed at (grown to the right, it ran past the screen's edge).
  OnShow = [this](QObject*) {
    // A window already large enough is left where it is, so showing it again does not shift it.
    // Otherwise half the growth goes to each side: from 800 to 900 wide, it moves 50 to the left.
    const QSize antes = size(), minimo = minimumSizeHint();
    if (antes.width() >= minimo.width() && antes.height() >= minimo.height()) return;
    resize(antes.expandedTo(minimo));
    move(x() - (width() - antes.width()) / 2, y() - (height() - antes.height()) / 2);
  };
  // The buttons' pictures of the program folder (none when the picture pack is missing).
  for (const auto& [botao, figura] : std::initializer_list<std::pair<QAbstractButton*, const char*>>{
           {BtEtiquetaIncluir, "incluir"}, {BtEtiquetaLimpar, "limpar"}, {BtEtiquetaSiga, "siga"},
           {BtEtiquetaExcluir, "excluir"}, {BtEtiquetaSalvar, "gravar"}, {BtEtiquetaSaida, "saida"},
           {BtEtiquetaSerial, "modulo"}})
    botao->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\%1.bmp").arg(QLatin1String(figura)))));
  // A key or a mouse movement restarts the idle film's countdown; the right button on
  // the panel or a button opens the help of that control.
  for (QWidget* w : findChildren<QWidget*>()) {
    kv::Eventos(w)->OnMouseMove = [](QObject*, TShiftState, int, int) { kv::ReiniciaOcioso(); };
    if (w == PnCpEtiqueta || qobject_cast<QAbstractButton*>(w))
      kv::Eventos(w)->OnMouseDown = [w](QObject*, TMouseButton b, TShiftState, int, int) {
        if (b == mbRight) ChamaAjuda(w->objectName(), QString());
      };
  }
  BtEtiquetaSiga->OnClick = [this](QObject* s) { BtEtiquetaSigaClick(s); };
  BtEtiquetaIncluir->OnClick = [this](QObject* s) { BtEtiquetaIncluirClick(s); };
  BtEtiquetaExcluir->OnClick = [this](QObject* s) { BtEtiquetaExcluirClick(s); };
  BtEtiquetaSalvar->OnClick = [this](QObject* s) { BtEtiquetaSalvarClick(s); };
  BtEtiquetaLimpar->OnClick = [this](QObject* s) { BtEtiquetaLimparClick(s); };
  BtEtiquetaSerial->OnClick = [this](QObject* s) { BtEtiquetaSerialClick(s); };
  BtEtiquetaSaida->OnClick = [this](QObject* s) { BtEtiquetaSaidaClick(s); };
  FormCreate(this);
}

TCodigoBarra::~TCodigoBarra() {
  // The preview may still be showing a report fed by CodBar and by this form's layouts, so it is
  // closed before they go. The events are cleared before the batch closes, so that no handler runs
  // on a form being destroyed.
  if (PreImprimeNovo) PreImprimeNovo->Close();
  CpEtiqueta.ClearEvents();
  CpEtiqueta.Close();
  CodBar.Close();
}

void TCodigoBarra::FormCreate(QObject*) { AjustaResolucao(this); }

// Each statement on the batch or label table must go through this one choice, or it could look for
// the table on the other connection. Product lookups use rede() instead.
TZConnection* TCodigoBarra::tmp() const { return EscolheConexao(&KvDb->Tmp, &KvDb->Rede); }
TZConnection* TCodigoBarra::rede() const { return &KvDb->Rede; }

void TCodigoBarra::CargaConfiguracaoEtiqueta() {
  // The whole configuration stays in config_, though only six of its values are shown in controls
  // here.
  config_ = etiqueta::CarregaConfig(EscolheConexao(&KvDb->Local, &KvDb->Rede),
                                    NomeTabelaMaquina(QStringLiteral("configgrl")));
  EdImpressoraBarra->setText(config_.ImpressoraBarra);
  CkSemPreco->setChecked(config_.SemPreco);
  CkImprimaPrecoAcima->setChecked(config_.PrecoAcima);
  CkImprimaPrecoAbaixo->setChecked(config_.PrecoAbaixo);
  FontPreco->setText(QString::number(config_.FontPreco));
  FontSize->setText(QString::number(config_.FontSize));
}

etiqueta::Config TCodigoBarra::ConfigAtual() const {
  // Starts from the loaded configuration, so values without a control on this screen, such as
  // TipoEanCodBarra, are kept, and the controls replace the rest.
  etiqueta::Config c = config_;
  c.ImpressoraBarra = EdImpressoraBarra->text();
  c.SemPreco = CkSemPreco->isChecked();
  c.PrecoAcima = CkImprimaPrecoAcima->isChecked();
  c.PrecoAbaixo = CkImprimaPrecoAbaixo->isChecked();
  c.FontSize = inteiroDaTela(FontSize->text());
  c.FontPreco = inteiroDaTela(FontPreco->text());
  c.Linha = CkLinha->isChecked();
  c.Local = CkLocal->isChecked();
  c.CodigoFabricaNaBarra = CkCodigoFabrica->isChecked();
  c.CodigoFabrica = CodigoFabrica->isChecked();
  c.InibeExtras = CKMostrarExtra->isChecked();
  c.TitulosPrecos = {EdPrecoVenda->text(), EdPrecoPromocao->text(), EdPrecoRevenda->text(),
                     EdPromocaoRevenda->text()};
  c.Parcelas = {inteiroDaTela(Qt1->text()), inteiroDaTela(Qt2->text()), inteiroDaTela(Qt3->text()),
                inteiroDaTela(Qt4->text())};
  return c;
}

void TCodigoBarra::abreLote(const QString& Ordem) {
  // Clearing and the serial numbers change the table outside this query, so they call this to show
  // the result. The title colours have to be set again afterwards, because the columns are
  // rebuilt.
  AbreConsulta(&CpEtiqueta, tmp(), etiqueta::SqlLote(lote_, Ordem));
  DbgCpEtiqueta->SetDataSource(&DsCpEtiqueta);
}

void TCodigoBarra::formataTitulos(int Destaque) { FormataTituloGrade(DbgCpEtiqueta, clWhite, TColor(0x004080), Destaque); }

void TCodigoBarra::MostraCpEtiqueta() {
  SetCaption(QStringLiteral(" Geração de Etiqueta para Produto"));
  CargaConfiguracaoEtiqueta();
  // Rows without text are removed before the batch is opened, so the grid does not show them.
  etiqueta::ApagaLinhasSemTexto(tmp(), lote_);
  abreLote();
  formataTitulos(0);
  DbgCpEtiqueta->setFocus();
  ShowModal();
}

void TCodigoBarra::BtEtiquetaIncluirClick(QObject*) {
  if (!CpEtiqueta.Active()) return;
  CpEtiqueta.Append();
  DbgCpEtiqueta->setFocus();
}

void TCodigoBarra::BtEtiquetaExcluirClick(QObject*) {
  if (CpEtiqueta.Active() && !CpEtiqueta.IsEmpty()) CpEtiqueta.Delete();
}

void TCodigoBarra::BtEtiquetaSalvarClick(QObject*) {
  // Posting is only valid while a row is being edited or inserted. Code that works on the table
  // itself calls this first, since a row still being typed is not in the table yet. BeforePost may
  // refuse the row and end the caller too.
  if (CpEtiqueta.State() == dsEdit || CpEtiqueta.State() == dsInsert) CpEtiqueta.Post();
}

void TCodigoBarra::BtEtiquetaLimparClick(QObject*) {
  if (MostraMensagem(etiqueta::ApagarTudoTexto(ApelidoLogado), QStringLiteral("Responda-me"), QStringLiteral("?"), 0,
                     clRed, 0, 0) != u"SIM")
    return;
  // The query is closed before its table is emptied, then opened again on the empty batch.
  CpEtiqueta.Close();
  etiqueta::ApagaLote(tmp(), lote_);
  abreLote();
  formataTitulos(0);
}

void TCodigoBarra::BtEtiquetaSerialClick(QObject*) {
  if (!CpEtiqueta.Active() || CpEtiqueta.IsEmpty()) return;
  // The row being typed is posted first, so that ExpandeSeriais finds it in the table.
  BtEtiquetaSalvarClick(this);
  etiqueta::ExpandeSeriais(rede(), tmp(), lote_);
  abreLote();
  formataTitulos(0);
}

void TCodigoBarra::BtEtiquetaSaidaClick(QObject*) {
  // Leaving drops an unfinished row instead of posting it, so a refused quantity cannot hold the
  // user in the window.
  if (CpEtiqueta.State() == dsEdit || CpEtiqueta.State() == dsInsert) CpEtiqueta.Cancel();
  CpEtiqueta.Close();
  Close();
}

// The layouts' reports belong to the generator, which stays open after the preview:
// it is no host form the preview would close with itself.
void TCodigoBarra::imprime(etiqueta::Layout L) {
  const etiqueta::Config c = ConfigAtual();
  // The label table must be filled by now: PreparaTabela does it for a batch and GravaAmostra for
  // the test print.
  AbreConsulta(&CodBar, tmp(), QStringLiteral("select * from ") + tabela_);
  if (L == etiqueta::Layout::VariosPrecos) {
    precos_ = etiqueta::CriaFormaPrecos(&DsCodBar);
    etiqueta::ColocaDadosBarraPrecos(*precos_, c);
    ExecutaRelatorioFortes(nullptr, precos_->QrCodigoBarra.get(), {}, {}, {}, {}, QStringLiteral("N"));
  } else if (L == etiqueta::Layout::Generica) {
    generica_ = etiqueta::CriaFormaGenerica(&DsCodBar);
    // The configured symbology is applied to real labels only; the test print keeps the one the
    // form was created with.
    if (!ModoTeste) etiqueta::DefineSimbologia(*generica_, c.TipoEanCodBarra);
    etiqueta::ColocaDadosBarraGenerica(*generica_, c);
    ExecutaRelatorioFortes(nullptr, generica_->QrCodigoBarra.get(), {}, {}, {}, {}, QStringLiteral("N"));
  } else if (L == etiqueta::Layout::Formulario) {
    // The test print has no sample for a template layout.
    if (!ModoTeste) imprimeFormulario(c);
  } else if (fixa_ = etiqueta::CriaFormaFixa(L, &DsCodBar); fixa_) {
    // The test print has no sample for the line-II and grid layouts.
    if (ModoTeste && L != etiqueta::Layout::JetForm2Linhas && L != etiqueta::Layout::JetForm3Linhas &&
        L != etiqueta::Layout::JetForm2Colunas)
      return;
    // Reached only when CriaFormaFixa made a form for the layout; without one nothing is printed.
    // In test mode only the three JetForm layouts named above get this far.
    etiqueta::PreparaFormaFixa(*fixa_, L, c);
    ExecutaRelatorioFortes(nullptr, fixa_->QrCodigoBarra.get(), {}, {}, {}, {}, QStringLiteral("N"));
  }
}

void TCodigoBarra::imprimeFormulario(const etiqueta::Config& C) {
  // A title registered nowhere prints nothing, without a word.
  const QString arquivo = etiqueta::FormularioDoLayout(rede(), C.ImpressoraBarra);
  if (arquivo.isEmpty()) return;
  SetWindowState(wsMinimized);
  // The template pool has to be switched on before DbFrp is used below. The early return above
  // comes before this and the minimising, so it leaves nothing to undo.
  AtivaModuloFastReport(QStringLiteral("1"));
  // The pool is freed and the screen restored however the run ends.
  struct Volta {
    TCodigoBarra* f;
    ~Volta() {
      AtivaModuloFastReport(QStringLiteral("0"));
      f->SetWindowState(wsNormal);
    }
  } volta{this};
  TZConnection* t = tmp();
  TZConnection* config = EscolheConexao(&KvDb->Local, &KvDb->Rede);
  // Query 1 gives the template its labels and query 2 the configuration. They can be on different
  // connections, so each is set before its query is opened.
  DbFrp->Zq(1)->SetConnection(t);
  AbreConsulta(DbFrp->Zq(1), t, QStringLiteral("select * from ") + tabela_);
  DbFrp->Zq(2)->SetConnection(config);
  AbreConsulta(DbFrp->Zq(2), config, etiqueta::SqlConfigFormulario(NomeTabelaMaquina(QStringLiteral("configgrl"))));
  // The empty mode previews modally, so the call returns only once the preview is closed and the
  // pool stays filled until then. The letter size travels as the third title, and a missing
  // template puts the focus on "Siga".
  ExecutaRelatorioFast(SessaoDoPrograma().Apelido(), arquivo, C.ImpressoraBarra, C.ImpressoraBarra, FontSize->text(), 0,
                       QString(), QString(), BtEtiquetaSiga);
}

bool TCodigoBarra::numerosConferidos() {
  // The letter sizes and the instalment counts are read before anything prints:
  // one that is no whole number ("2,5") is told with its field, never printed as 0.
  const std::vector<std::pair<QLineEdit*, QString>> campos = {
      {FontSize, QStringLiteral("Tamanho Letra")}, {FontPreco, QStringLiteral("Tamanho Letra Preço")},
      {Qt1, QStringLiteral("Qtde Parcelas 1")},    {Qt2, QStringLiteral("Qtde Parcelas 2")},
      {Qt3, QStringLiteral("Qtde Parcelas 3")},    {Qt4, QStringLiteral("Qtde Parcelas 4")}};
  std::vector<std::pair<QString, QString>> textos;
  for (const auto& [edit, rotulo] : campos) textos.emplace_back(edit->text(), rotulo);
  // The numbers read are used only for the check; ConfigAtual reads the edits again when it needs
  // them.
  std::vector<qint64> lidos;
  LimitesNumero limites;
  limites.Maximo = 99999;
  const InteiroRecusado r = LeInteirosDigitados(ApelidoLogado, textos, lidos, limites);
  if (r.Indice < 0) return true;
  atencaoEtiqueta(r.Mensagem);
  // The index counts in textos, which was filled in the order of campos, so it leads back to the
  // edit: 2 is Qt1. A negative index above means that no number was refused.
  campos[size_t(r.Indice)].first->setFocus();
  return false;
}

void TCodigoBarra::BtEtiquetaSigaClick(QObject*) {
  // Comes before everything else, in test mode too, so a refused number leaves the batch and label
  // tables untouched.
  if (!numerosConferidos()) return;
  if (ModoTeste) {
    SigaCpTeste();
    return;
  }
  BtEtiquetaSalvarClick(this);
  const etiqueta::Config c = ConfigAtual();
  if (c.CodigoFabrica)
    etiqueta::AplicaCodigoFabrica(tmp(), lote_);
  // PreparaTabela reads the rows from the query it is given, so the batch must be open.
  if (!CpEtiqueta.Active()) abreLote();
  etiqueta::PreparaTabela(tmp(), tabela_, CpEtiqueta, c, NomeEmpresa);
  imprime(c.TipoLayout());
}

void TCodigoBarra::SigaCpTeste() {
  // The configuration is loaded again, so the options it holds go back to their stored values
  // before the sample is printed; the other controls keep what is on the screen.
  CargaConfiguracaoEtiqueta();
  etiqueta::GravaAmostra(tmp(), tabela_);
  imprime(ConfigAtual().TipoLayout());
}

void AbreGeradorEtiquetas(bool CodigoFabrica, bool Teste) {
  auto* f = new TCodigoBarra();
  // Set before the window opens; loading the configuration does not touch this box, so the
  // caller's choice lasts. ShowModal returns when the window is closed, and only then is the form
  // deleted.
  f->CodigoFabrica->setChecked(CodigoFabrica);
  f->ModoTeste = Teste;
  f->MostraCpEtiqueta();
  delete f;
}

void InstalaGeradorEtiquetas() {
  // The product side opens the generator and its configuration through these two functions, so it
  // does not have to know the windows.
  etqcad::DefineAberturaGerador([](bool CodigoFabrica) { AbreGeradorEtiquetas(CodigoFabrica); });
  etqcad::DefineAberturaConfigEtiqueta([] { AbreConfiguracaoEtiqueta(); });
}
