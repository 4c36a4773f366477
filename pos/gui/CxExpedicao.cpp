/*
 * Connects the dispatch screen's widgets to handlers that call the rule functions and then show
 * what those left in the work tables. Exp holds the dispatch in progress and is passed to the
 * rules, while its lines live in the item work table, which reabreItens queries again after a
 * change. FormaAtende must succeed before Executar shows the modal screen. Capture, checking,
 * serial numbers and closing are then started by button or function key, and the panels they open
 * return to DEntrada through SaidaClick. FormCloseQuery decides whether the screen may close and
 * empties the work tables.
 */
#include "pos/gui/CxExpedicao.h"

#include <QGuiApplication>
#include <QApplication>
#include <QScreen>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Venda.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/gui/Calculo.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvCanvasGui.h"
#include "platform/gui/KvGrade.h"
#include "pos/CxExpedicaoCapturaRegras.h"
#include "pos/CxExpedicaoNota.h"
#include "pos/CxExpedicaoSql.h"
#include "pos/CxSessaoCaixa.h"
#include "pos/gui/CxExpedicaoCaptura.h"

namespace {

// A missing column and a null value both read as empty text, so callers can compare or convert the
// result without a check of their own.
QString campo(const TDataSet& d, const char* c) {
  TField* f = d.FindField(QString::fromLatin1(c));
  return f && !f->IsNull() ? f->AsString() : QString();
}

}  // namespace

TExpedicao::TExpedicao(QWidget* owner)
    : TForm(owner, QStringLiteral("Expedicao")), Itens(ConexaoItensExpedicao()), Seriais(ConexaoSeriaisExpedicao()) {
  setupUi(this);
  SetBorderStyle(bsSingle);
  // The widgets' own handlers take Enter and Esc: Esc in DEntrada or the grid calls Close, while
  // inside a panel it leaves only that panel.
  EscFechaModal = false;
  EnterMudaCampo = false;
  KeyPreview = false;
  sistemaAnterior_ = SistemaEmExecucao();
  // Handed to DefineEmpresaLogada when a close is accepted, so a company changed while the screen
  // was open does not outlast it.
  empresaAnterior_ = EmpresaLogada;
  kv::Eventos(DEntrada)->OnKeyPress = [this](QObject* s, QChar& k) { DEntradaKeyPress(s, k); };
  kv::Eventos(DEntrada)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { DEntradaKeyDown(s, k, sh); };
  // The grid shares DEntrada's key-down handler, so the function keys, Esc and Tab act the same
  // from the list as from the entry field.
  kv::Eventos(DbgVenda)->OnKeyDown = [this](QObject* s, int& k, TShiftState sh) { DEntradaKeyDown(s, k, sh); };
  kv::Eventos(DbgVenda)->OnKeyPress = [this](QObject* s, QChar& k) { DbgVendaKeyPress(s, k); };
  BtCheck->OnClick = [this](QObject* s) { CheckClick(s); };
  BtCapturarCaixa->OnClick = [this](QObject* s) { BtCapturarCaixaClick(s); };
  BtImprime->OnClick = [this](QObject* s) { BtImprimeClick(s); };
  BtCalculadora->OnClick = [this](QObject*) {
    AbreCalculadora(QStringLiteral("M"));
    DEntrada->setFocus();
  };
  BtMouseHelp->OnClick = [](QObject*) { ChamaAjuda(QStringLiteral("COMOUSAR"), QString()); };
  BtSaidaGeral->OnClick = [this](QObject*) { Close(); };
  BtObs->OnClick = [this](QObject* s) { BtObsClick(s); };
  BtObsSiga->OnClick = [this](QObject* s) { BtObsSigaClick(s); };
  BtObsSaida->OnClick = [this](QObject* s) { SaidaClick(s); };
  enterEsc(EdObs, [this](QObject* s) { BtObsSigaClick(s); }, false);
  SigaCodigoFabrica->OnClick = [this](QObject* s) { SigaCodigoFabricaClick(s); };
  SaidaCodigoFabrica->OnClick = [this](QObject* s) { SaidaClick(s); };
  enterEsc(EdCodigoFabrica, [this](QObject* s) { SigaCodigoFabricaClick(s); }, true);
  BtSerie->OnClick = [this](QObject* s) { BtSerieClick(s); };
  // One handler serves the whole serial panel, so Esc leaves it from any of these four widgets;
  // typing gets through in CodigoSerial alone.
  for (QWidget* w : {static_cast<QWidget*>(CodigoSerial), static_cast<QWidget*>(DbgSerie),
                     static_cast<QWidget*>(SerialTotal), static_cast<QWidget*>(SerialLancar)})
    kv::Eventos(w)->OnKeyPress = [this](QObject* s, QChar& k) { CodigoSerialKeyPress(s, k); };
  SigaSerial->OnClick = [this](QObject* s) { SigaSerialClick(s); };
  SerieExcluir->OnClick = [this](QObject* s) { SerieExcluirClick(s); };
  SerieSair->OnClick = [this](QObject* s) { SerieSairClick(s); };
  // The serial grid: every cell bold, black on white.
  DbgSerie->DefaultDrawing = false;
  DbgSerie->OnDrawColumnCell = [this](QObject*, const QRect& r, int c, TColumn* col, TGridDrawState st) {
    TCanvas* canvas = DbgSerie->Canvas();
    canvas->Brush.Color = clWhite;
    canvas->Font.Color = clBlack;
    canvas->Font.Style = fsBold;
    DbgSerie->DefaultDrawColumnCell(r, c, col, st);
  };
  DbgVenda->DefaultDrawing = false;
  DbgVenda->OnDrawColumnCell = [this](QObject*, const QRect& r, int c, TColumn* col, TGridDrawState st) {
    DbgVendaDrawColumnCell(r, c, col, st);
  };
  OnCloseQuery = [this](QObject* s, bool& c) { FormCloseQuery(s, c); };
  // The storage place of each line's product, read once per product.
  Itens.AddField(QStringLiteral("local"), ftString, 30, fkCalculated);
  // Calculated when a row is read, so the result is kept in locais_ to spare a query per repaint.
  // The key joins company and code: "LOJA" and "123" give "LOJA|123".
  Itens.OnCalcFields = [this](TDataSet* d) {
    const QString chave = campo(*d, "empresa") + QLatin1Char('|') + campo(*d, "codigo");
    auto it = locais_.find(chave);
    // A product with no storage place is kept as empty text too, so it is not asked for again
    // until a capture empties the cache.
    if (it == locais_.end())
      it = locais_.insert(chave, expedicao::Valor(&KvDb->Rede,
                                                  QStringLiteral("select localizacao from estoque where empresa=:e "
                                                                 "and codigo=:c limit 0,1"),
                                                  {{"e", campo(*d, "empresa")}, {"c", campo(*d, "codigo")}})
                                     .toString());
    d->FieldByName(QStringLiteral("local"))->SetAsString(*it);
  };
  // Keeps the product panel in step with the grid's current row, whichever way the row was
  // changed.
  Itens.AfterScroll = [this](TDataSet*) { mostraLinha(); };
  // One tick a minute. The timer starts only in Executar, so the first date and time are drawn
  // here directly.
  relogio_.setInterval(60000);
  connect(&relogio_, &QTimer::timeout, this, [this] { kv::protegido([this] { mostraRelogio(); })(); });
  mostraRelogio();
  AjudaNoBotaoDireito(this);
  AjustaResolucao(this);
}

TExpedicao::~TExpedicao() {
  relogio_.stop();
  Itens.Close();
  Seriais.Close();
  // An exception leaving a destructor would end the program, so a failure to clear the header is
  // swallowed here.
  try {
    LimpaCabecalhoExpedicao();
  } catch (...) {
  }
}

// Enter confirms a panel's field, Esc closes the panel; Maiusculas upper-cases what is typed.
void TExpedicao::enterEsc(QWidget* Campo, std::function<void(QObject*)> Confirma, bool Maiusculas) {
  // The handler outlives this call, so it takes ownership of Confirma. Clearing the key before
  // acting keeps the field from also handling the Enter or Esc.
  kv::Eventos(Campo)->OnKeyPress = [this, Confirma = std::move(Confirma), Maiusculas](QObject* s, QChar& k) {
    kv::ReiniciaOcioso();
    if (k == QChar(13)) {
      k = QChar();
      Confirma(s);
    } else if (k == QChar(27)) {
      k = QChar();
      SaidaClick(s);
    } else if (Maiusculas) {
      k = k.toUpper();
    }
  };
}

void TExpedicao::mostraRelogio() {
  // A single reading supplies both labels, so around midnight the date and the time still belong
  // to the same moment.
  const MomentoServidor agora = AgoraServidor();
  DataNow->setText(QLatin1Char(' ') + DataComDiaSemana(agora.Data));
  HoraNow->setText(QLatin1Char(' ') + agora.HoraTexto);
}

// Order matters: Exp is rebuilt first, then the configuration is read into it, then the labels use
// that configuration, and only with the work table open is a leftover dispatch resumed. BtCheck
// depends on the lines found, so it is set after that.
bool TExpedicao::FormaAtende(const QString&, const QString&) {
  Exp = TExpedicaoEmCurso();
  Exp.Sessao = SessaoCaixaDoPrograma();
  Exp.EmpresaEmVigor = EmpresaLogada;
  Exp.Config = LeConfiguracaoExpedicao(Exp.Sessao);
  PnEmpresaExpedicao->hide();
  CbEmpresaExpedicao->clear();
  PreencheComboSql(CbEmpresaExpedicao, &KvDb->Rede, QStringLiteral("empresa"), QStringLiteral("descricao"), QString(),
                   QString(), false, true);
  CbEmpresaExpedicao->setCurrentText(EmpresaLogada);
  NomeUsuario->setText(QLatin1Char(' ') + ApelidoLogado);
  Exp.Multiplicador = 1;
  QtdeDisplay->setText(QStringLiteral("1"));
  BtCapturarCaixa->setEnabled(false);
  BtCheck->setEnabled(false);
  assimilaConfiguracao();
  reabreItens();
  retomaExpedicao();
  BtImprime->setEnabled(true);
  BtCapturarCaixa->setEnabled(true);
  BtCheck->setEnabled(!Itens.IsEmpty());
  PnProduto->setText(QStringLiteral("  Expedição Livre"));
  if (!Itens.IsEmpty()) mostraLinha();
  // The workstation's company must be set and known.
  int falta = 0;
  // 1 stands for a blank company, 2 for one whose name matches no descricao in the empresa table;
  // the number picks the message. The blank test comes first, so the query never runs with an
  // empty name.
  if (EmpresaLogada.trimmed().isEmpty()) falta = 1;
  else if (expedicao::Valor(&KvDb->Rede, QStringLiteral("select descricao from empresa where descricao=:e limit 0,1"),
                            {{"e", EmpresaLogada}})
               .isNull())
    falta = 2;
  if (falta) {
    MensagemExpedicao(falta, EmpresaLogada);
    // The screen will not be shown and aberta_ is still false, so FormCloseQuery would return
    // before its own cleaning; both work tables are emptied here instead.
    ExecutaSqlTmp(QStringLiteral("delete from ") + TabelaSeriaisExpedicao());
    LimpaItensExpedicao();
    if (Login) Login->CaixaFechado = true;
    return false;
  }
  MontaTela();
  // From here on FormCloseQuery asks before closing and cleans up afterwards.
  aberta_ = true;
  return true;
}

void TExpedicao::assimilaConfiguracao() {
  if (Exp.Config.PaisVidaTitular) {
    LbCliente->setText(QStringLiteral("F3 = Paciente"));
    LbVendedor->setText(QStringLiteral("F8 = Médico"));
  }
  PnExibirSerie->setVisible(Exp.Config.SeriaisEmUso);
  NumCaixa->setText(QLatin1Char(' ') + NumeroMaquina);
  // Two fields are asked for at once: the first is the return value and the second is picked up
  // from ResultadoLocaliza[1] straight after the call.
  const QString vendedor = LocalizaCampo(TabelaBalcaoMaquina, EscolheConexao(&KvDb->Local, &KvDb->Rede), QString(),
                                         QString(), QStringLiteral("vendedor,cliente"));
  const QString cliente = ResultadoLocaliza[1];
  Exp.Vendedor = Exp.Config.CaixaOperadorVendedor ? ApelidoLogado : vendedor;
  NomeVendedor->setText(QLatin1Char(' ') + Exp.Vendedor);
  NomeCliente->setText(QLatin1Char(' ') + cliente);
  BtCalculadora->setEnabled(Exp.Config.CalculadoraVisivel);
}

// A dispatch left in the work table (the screen closed abnormally) is taken up again.
void TExpedicao::retomaExpedicao() {
  const QList<ItemExpedicao> itens = LeItensExpedicao();
  if (itens.isEmpty()) return;
  // The first line stands for the whole dispatch. Company and number go into Exp before the
  // queries below, which take their parameters from it.
  Exp.Empresa = itens.first().Empresa;
  Exp.NumeroExpedicao = itens.first().Numero;
  TZQuery d(&KvDb->Rede);
  expedicao::Abre(d, QStringLiteral("select cliente,vendedor,placa from venda where empresa=:e and numero=:n"),
                  {{"e", Exp.EmpresaDoc()}, {"n", Exp.NumeroExpedicao}});
  Exp.Cliente = expedicao::Txt(d, "cliente");
  const QString placa = expedicao::Txt(d, "placa").trimmed();
  // The link between sale and dispatch can be stored on either side. A placa such as "4711" is
  // itself the sale's number; one beginning with "EX" is not, so the sale is searched for as the
  // tipo '1' row whose placa holds this dispatch's number. If none is found, NumeroVenda stays
  // empty.
  Exp.NumeroVenda = placa.startsWith(QLatin1String("EX"))
                        ? expedicao::Valor(&KvDb->Rede,
                                           QStringLiteral("select numero from venda where tipo='1' and empresa=:e and "
                                                          "placa=:p limit 0,1"),
                                           {{"e", Exp.EmpresaDoc()}, {"p", Exp.NumeroExpedicao}})
                              .toString()
                        : placa;
  mostraCaptura();
}

bool TExpedicao::Executar() {
  if (!FormaAtende(QStringLiteral("EXPEDICAO"), QStringLiteral("Expedição"))) return false;
  SetWindowState(wsMaximized);
  // Started only after a successful preparation; an accepted close stops it, and the destructor
  // does so in any case.
  relogio_.start();
  ShowModal();
  return true;
}

// Recno 0 means "stay on the current line". The target is read before the query is reopened,
// because reopening loses the position. With no current line recnoAtual also gives 0 and the
// Locate is skipped.
void TExpedicao::reabreItens(qint64 Recno) {
  const qint64 alvo = Recno ? Recno : recnoAtual();
  // Controls stay off until the Locate is done, so the grid does not show the first row and then
  // jump.
  Itens.DisableControls();
  AbreConsulta(&Itens, ConexaoItensExpedicao(), SqlItensExpedicao());
  if (alvo) Itens.Locate(QStringLiteral("recno"), alvo);
  Itens.EnableControls();
  // Only the first binding builds the columns here. MontaTela also moves the focus to DEntrada,
  // which later reopenings must not do while a panel is in use.
  if (DbgVenda->DataSet() != &Itens) {
    DbgVenda->SetDataSource(&DsItens);
    MontaTela();
  }
  mostraLinha();
}

void TExpedicao::MontaTela() {
  struct Coluna {
    const char* Campo;
    const char* Titulo;
    int Porcento;
  };
  // The percentages add up to 98, leaving a little room beside the columns. The delivered quantity
  // is read from the field altura, and local is the calculated field added in the constructor.
  static const Coluna colunas[] = {{"recno", "it", 4},      {"codigo", "código", 10}, {"descricao", "descrição do ítem", 40},
                                   {"unidade", "un", 6},    {"qtde", "Qtde", 9},     {"altura", "Qtde Entregue", 20},
                                   {"local", "Local", 9}};
  DbgVenda->Columns().Clear();
  // Takes the larger of the grid's width and the form's width less 300. With a grid of 700 in a
  // form of 1280 the base is 980, and the description's 40 percent gives 392 pixels.
  const int largura = std::max(DbgVenda->width(), width() - 300);
  for (const Coluna& c : colunas) {
    TColumn* col = DbgVenda->Columns().Add();
    col->SetFieldName(QString::fromLatin1(c.Campo));
    col->SetWidth(largura * c.Porcento / 100);
    col->Title.Caption = QString::fromUtf8(c.Titulo);
  }
  DbgVenda->SetReadOnly(true);
  DEntrada->setFocus();
}

// 0 means "no line": the table is closed or empty. Callers pass it on as it is, so a real line
// must not be numbered 0.
qint64 TExpedicao::recnoAtual() const {
  return Itens.Active() && !Itens.IsEmpty() ? campo(Itens, "recno").toLongLong() : 0;
}

// With no line the panels keep their text; that is why the "Expedição Livre" written by
// LimparDados survives the reopening that follows it.
void TExpedicao::mostraLinha() {
  if (!Itens.Active() || Itens.IsEmpty()) return;
  const QString desc = campo(Itens, "descricao");
  PnProduto->setText(campo(Itens, "detalhada").contains(QLatin1String("[Troca]")) ? QStringLiteral("[Troca] ") + desc
                                                                                  : desc);
  PnCod->setPlainText(campo(Itens, "codigofornecedor"));
}

void TExpedicao::mostraCaptura() {
  NomeCliente->setText(QLatin1Char(' ') + Exp.Cliente);
  NomeVendedor->setText(QLatin1Char(' ') + Exp.Vendedor);
  LbMovimento->setText(Exp.NumeroVenda);
  LbExpedicao->setText(Exp.NumeroExpedicao);
  reabreItens();
  // reabreItens may have returned to the recno of the line that was current before, a number the
  // new dispatch can have as well; the clerk should start at the top.
  Itens.First();
  mostraLinha();
  TotalItens->setText(QString());
}

void TExpedicao::DEntradaKeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(27)) {  // Esc closes the screen on its key down
    Key = QChar();
    return;
  }
  // Until a sale is captured each key except Esc is refused with message 5, so nothing can be
  // typed that has no line to apply to.
  if (!Exp.Capturada()) {
    Key = QChar();
    MensagemExpedicao(5);
    return;
  }
  if (Key == QChar(13)) {
    Key = QChar();
    const QString t = DEntrada->text().trimmed();
    if (!t.isEmpty()) {
      // Text with an asterisk, such as "*3", sets the multiplier instead of checking an item. It
      // is cleared only when accepted, so a refused entry stays to be corrected.
      if (t.contains(QLatin1Char('*'))) {
        if (DefineMultiplicador(Exp, t)) DEntrada->clear();
      } else {
        CheckClick(DEntrada);
        return;
      }
    }
  } else if (Key == QChar(' ')) {
    Key = QChar();
  } else if (Key == QChar('.') && kv::TeclaDoTecladoNumerico() && DEntrada->text().startsWith(QLatin1Char('*'))) {
    // The keypad's point serves as decimal comma, but only inside a multiplier: after "*2" it
    // gives "*2,". In a product code the point is kept.
    Key = QChar(',');
  } else if (Key.unicode() >= 32) {
    // A character for which the conversion returns nothing is dropped. Control characters below
    // 32, such as Backspace (8), do not come this way and keep working.
    const QString m = MaiusculoSemAspas(QString(Key));
    Key = m.isEmpty() ? QChar() : m.at(0);
  }
  QtdeDisplay->setText(expedicao::Qtd(Exp.Multiplicador));
}

void TExpedicao::DEntradaKeyDown(QObject* Sender, int& Key, TShiftState Shift) {
  kv::ReiniciaOcioso();
  // Any Ctrl combination is discarded along with Insert and Delete, which also stops pasting by
  // keyboard into the entry field.
  if (Key == VK_INSERT || Key == VK_DELETE || (Shift & ssCtrl)) {
    Key = 0;
    return;
  }
  if ((Shift & ssAlt) && Key == VK_F4) {
    Key = 0;
    return;
  }
  switch (Key) {
    case VK_ESCAPE:
      Key = 0;
      Close();
      return;
    case VK_F1:
      Key = 0;
      ChamaAjuda(static_cast<QWidget*>(Sender)->objectName(), QString());
      return;
    case VK_F5:
      Key = 0;
      // The handler is called directly, not through the button, so a disabled button must be
      // tested here. F9 and F10 do the same.
      if (BtImprime->isEnabled()) BtImprimeClick(BtImprime);
      return;
    case VK_F6:
      Key = 0;
      if (BtCalculadora->isEnabled()) BtCalculadora->click();
      return;
    case VK_F9:
      Key = 0;
      if (BtCapturarCaixa->isEnabled()) BtCapturarCaixaClick(BtCapturarCaixa);
      return;
    case VK_F10:
      Key = 0;
      if (BtCheck->isEnabled()) CheckClick(BtCheck);
      return;
    case VK_TAB:
      Key = 0;
      DEntrada->setFocus();
      return;
    default:
      return;
  }
}

void TExpedicao::DbgVendaKeyPress(QObject*, QChar& Key) {
  kv::ReiniciaOcioso();
  if (Key == QChar(13)) {
    // Enter walks the columns; from the last one, back to the entry field.
    Key = QChar();
    const int coluna = DbgVenda->SelectedIndex();
    // Indexes start at 0: with seven visible columns Enter goes from 5 to 6, and from 6 to
    // DEntrada.
    if (coluna + 1 < DbgVenda->QuantasColunasVisiveis()) DbgVenda->SetSelectedIndex(coluna + 1);
    else DEntrada->setFocus();
    return;
  }
  // The grid's cells are not typed into.
  Key = QChar();
}

void TExpedicao::CheckClick(QObject*) {
  if (!Exp.Capturada()) {
    MensagemExpedicao(5);
    return;
  }
  // ChecaItem gets both the typed text and the current line, and returns the recno of the line it
  // checked. On 0 the text is left in the field and the grid is not reopened.
  const qint64 recno = ChecaItem(Exp, DEntrada->text(), recnoAtual());
  if (!recno) {
    DEntrada->setFocus();
    return;
  }
  DEntrada->clear();
  reabreItens(recno);
  DbgVenda->viewport()->update();
  if (Exp.Config.PedeCodFab) {
    // The line is remembered because the factory code is confirmed later, from the panel, when the
    // grid's current row need not be this one.
    checado_ = recno;
    EdCodigoFabrica->clear();
    centraPainel(PnCodigoFabrica);
    EdCodigoFabrica->setFocus();
    return;
  }
  QtdeDisplay->setText(QStringLiteral("1"));
  DEntrada->setFocus();
}

void TExpedicao::SigaCodigoFabricaClick(QObject* Sender) {
  GravaCodigoFabrica(checado_, EdCodigoFabrica->text());
  reabreItens(checado_);
  SaidaClick(Sender);
}

// Common exit of the three panels. It hides them all, so callers need not know which was open, and
// closing Seriais is harmless when the serial panel was not in use.
void TExpedicao::SaidaClick(QObject*) {
  Seriais.Close();
  PnSerie->hide();
  PnCodigoFabrica->hide();
  PnObsEntrega->hide();
  DEntrada->setFocus();
}

void TExpedicao::BtObsClick(QObject*) {
  if (Exp.NumeroExpedicao.trimmed().isEmpty()) {
    MensagemExpedicao(21);
    DEntrada->setFocus();
    return;
  }
  // Compared at the confirm with the text as the memo shows it: line breaks
  // stored as "\r\n" or "\n\r" come back from the memo as its own, which
  // is no change by the clerk.
  EdObs->setPlainText(LeObservacaoExpedicao(Exp));
  obsLida_ = EdObs->toPlainText();
  centraPainel(PnObsEntrega);
  EdObs->setFocus();
}

void TExpedicao::BtObsSigaClick(QObject* Sender) {
  // The text as first shown goes along with the new one, so that an unchanged observation can be
  // told from an edited one.
  GravaObservacaoExpedicao(Exp, obsLida_, EdObs->toPlainText());
  SaidaClick(Sender);
}

void TExpedicao::BtCapturarCaixaClick(QObject*) {
  ConsultaExpedicao c;
  if (!ConsultaInicialCaptura(Exp, c)) {
    DEntrada->setFocus();
    return;
  }
  // Without a machine number the last two digits of the server's year are used: "2024" gives "24".
  const QString sufixo = NumeroMaquina.isEmpty() ? AnoTexto(AgoraServidor().Data).right(2) : NumeroMaquina;
  auto* janela = new TExpedicaoCapturar(Exp, sufixo, this);
  const bool capturou = janela->CapturarCaixa(Exp.Config.VerVendasCapturar, c);
  // Deleted only after the modal call has returned and its result has been copied into capturou.
  janela->deleteLater();
  if (capturou) {
    // The cache is emptied so that the new lines' storage places are read afresh from the stock
    // table.
    locais_.clear();
    mostraCaptura();
  }
  // Set after a cancelled capture too, since lines of an earlier capture may still be there to
  // check.
  BtCheck->setEnabled(!Itens.IsEmpty());
  DEntrada->setFocus();
}

void TExpedicao::BtImprimeClick(QObject*) {
  const AcaoFechamento acao = DecideFechamento(Exp);
  if (acao == AcaoFechamento::Nenhuma) {
    DEntrada->setFocus();
    return;
  }
  // The note may take a while and may throw. Both the frozen grid and the wait cursor must be
  // undone on either path, or the screen would stay unusable after an error.
  Itens.DisableControls();
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  try {
    // The closing chosen by DecideFechamento sets the title, and the last argument is false only
    // for CompletaSemNota. LimparDados comes after a normal return, so when this throws the
    // dispatch stays on the screen.
    NotaExpedicao(Exp, acao == AcaoFechamento::Custodia ? QStringLiteral("Custódia") : QStringLiteral("Expedição"),
                  acao != AcaoFechamento::CompletaSemNota);
  } catch (...) {
    QGuiApplication::restoreOverrideCursor();
    Itens.EnableControls();
    throw;
  }
  QGuiApplication::restoreOverrideCursor();
  Itens.EnableControls();
  BtCheck->setEnabled(false);
  LimparDados();
}

// Frees the screen for the next capture but keeps the configuration and the session in Exp. The
// work table is emptied before reabreItens, so that the grid comes back empty. The seller returns
// to the operator only when so configured; otherwise the last one stays.
void TExpedicao::LimparDados() {
  EdObs->clear();
  LbMovimento->clear();
  LbExpedicao->clear();
  ImLogo->hide();
  LimpaItensExpedicao();
  TotalItens->setText(QStringLiteral("0"));
  PnProduto->setText(QStringLiteral("  Expedição Livre"));
  PnCod->clear();
  if (Exp.Config.CaixaOperadorVendedor) Exp.Vendedor = ApelidoLogado;
  NomeVendedor->setText(QLatin1Char(' ') + Exp.Vendedor);
  LimpaCabecalhoExpedicao();
  Exp.NumeroVenda.clear();
  Exp.NumeroExpedicao.clear();
  reabreItens();
}

void TExpedicao::centraPainel(QWidget* Painel) {
  // The size must be settled before centring: a panel 400 wide in a form of 1280 goes to x = 440.
  // Raising it keeps other widgets from covering it.
  Painel->adjustSize();
  Painel->move((width() - Painel->width()) / 2, (height() - Painel->height()) / 2);
  Painel->raise();
  Painel->show();
}

// ---- The serial panel

void TExpedicao::reabreSeriais() {
  AbreConsulta(&Seriais, ConexaoSeriaisExpedicao(),
               QStringLiteral("select * from ") + TabelaSeriaisExpedicao() + QStringLiteral(" order by codigofornecedor"));
  if (DbgSerie->DataSet() != &Seriais) DbgSerie->SetDataSource(&DsSeriais);
  DbgSerie->Columns().Clear();
  TColumn* c = DbgSerie->Columns().Add();
  c->SetFieldName(QStringLiteral("codigofornecedor"));
  c->SetWidth(300);
  c->Title.Caption = QStringLiteral("Sérial");
  DbgSerie->SetReadOnly(true);
}

// Reads the item again from the work table, so it must be called after a serial is entered or
// removed for the missing quantity to be right.
void TExpedicao::totalSerial() {
  const ItemExpedicao i = LeItemExpedicao(recnoAtual());
  SerialTotal->setText(expedicao::Qtd(i.Qtde));
  SerialLancar->setText(expedicao::Qtd(FaltaLancarSerial(i)));
}

void TExpedicao::BtSerieClick(QObject*) {
  if (!Itens.Active() || Itens.IsEmpty()) {
    MensagemExpedicao(12);
    DbgVenda->setFocus();
    return;
  }
  const ItemExpedicao i = LeItemExpedicao(recnoAtual());
  // Must come before reabreSeriais, whose query shows the serial table as this call leaves it.
  AbreSeriaisExpedicao(Exp, i);
  reabreSeriais();
  CodigoSerial->clear();
  SerialProduto->setText(i.Descricao);
  centraPainel(PnSerie);
  CodigoSerial->setFocus();
  totalSerial();
}

void TExpedicao::CodigoSerialKeyPress(QObject* Sender, QChar& Key) {
  if (Key == QChar(27)) {
    Key = QChar();
    SerieSairClick(Sender);
    return;
  }
  if (Key != QChar(13)) {
    // The grid and the two totals are for reading only, so ordinary keys typed there are dropped.
    if (Sender != CodigoSerial) Key = QChar();
    return;
  }
  Key = QChar();
  if (Sender != CodigoSerial) return;
  const ItemExpedicao i = LeItemExpedicao(recnoAtual());
  // A refused serial stays in the field for correction. The list and totals are refreshed in both
  // cases.
  if (DigitaSerialExpedicao(Exp, i, CodigoSerial->text(), CbEmpresaExpedicao->currentText())) CodigoSerial->clear();
  reabreSeriais();
  totalSerial();
  CodigoSerial->setFocus();
}

void TExpedicao::SigaSerialClick(QObject* Sender) {
  const qint64 recno = recnoAtual();
  // A refusal keeps the panel open with its serials. On success the item line is reopened at the
  // same recno before the panel closes.
  if (!EfetivaSeriaisExpedicao(Exp, LeItemExpedicao(recno))) {
    CodigoSerial->setFocus();
    return;
  }
  reabreItens(recno);
  SaidaClick(Sender);
}

void TExpedicao::SerieExcluirClick(QObject*) {
  if (Seriais.Active() && !Seriais.IsEmpty()) ExcluiSerialExpedicao(campo(Seriais, "codigofornecedor"));
  reabreSeriais();
  totalSerial();
  CodigoSerial->setFocus();
}

void TExpedicao::SerieSairClick(QObject* Sender) {
  // Leaving may be refused, and then the panel stays. Esc and the exit button both come through
  // here instead of calling SaidaClick directly.
  if (!SaiSeriaisExpedicao()) {
    CodigoSerial->setFocus();
    return;
  }
  SaidaClick(Sender);
}

void TExpedicao::DbgVendaDrawColumnCell(const QRect& Rect, int DataCol, TColumn* Column, TGridDrawState State) {
  TDataSet* d = DbgVenda->DataSet();
  if (!d) return;
  // Only the fields filled below reach CorDaLinha; a colour rule that looks at another one would
  // see its default until it is copied here. The selected colour needs the grid to have the focus
  // as well.
  ItemExpedicao i;
  i.Imprimiu = campo(*d, "imprimiu");
  i.Detalhada = campo(*d, "detalhada");
  i.Checado = campo(*d, "checado");
  i.TipoProduto = campo(*d, "tipoproduto");
  i.Empresa = campo(*d, "empresa");
  i.Tipo = campo(*d, "tipo");
  const CorLinhaExpedicao c = CorDaLinha(i, Exp.EmpresaEmVigor, (State & gdSelected) && DbgVenda->hasFocus());
  TCanvas* canvas = DbgVenda->Canvas();
  canvas->Brush.Color = TColor(c.Fundo);
  canvas->Font.Color = TColor(c.Letra);
  canvas->Font.Style = (c.Negrito ? fsBold : 0) | (c.Italico ? fsItalic : 0) | (c.Riscado ? fsStrikeOut : 0);
  DbgVenda->DefaultDrawColumnCell(Rect, DataCol, Column, State);
}

void TExpedicao::FormCloseQuery(QObject*, bool& CanClose) {
  // The next till of the run clears the work tables instead of recovering them.
  if (Login) Login->CaixaFechado = true;
  // A screen whose preparation failed, or whose close was already accepted, closes without a
  // question.
  if (!aberta_) return;
  if (LeItensExpedicao().isEmpty()) {
    CanClose = MensagemExpedicao(27);
  } else {
    CanClose = MensagemExpedicao(28);
    // Runs while the work table still holds the lines; the cleaning below must stay after it.
    if (CanClose) AbandonaExpedicao(Exp);
  }
  if (!CanClose) {
    DEntrada->setFocus();
    return;
  }
  ExecutaSqlTmp(QStringLiteral("delete from ") + TabelaSeriaisExpedicao());
  LimpaItensExpedicao();
  DefineEmpresaLogada(empresaAnterior_);
  relogio_.stop();
  aberta_ = false;
}

void AbreExpedicao(TLoginCaixa* Login) {
  // One dispatch screen per workstation: an open one is brought to the front.
  for (QWidget* w : QApplication::topLevelWidgets()) {
    if (auto* e = dynamic_cast<TExpedicao*>(w)) {
      e->SetWindowState(wsMaximized);
      e->BringToFront();
      return;
    }
  }
  TExpedicao tela;
  // Login is set before Executar because FormaAtende already uses it when the company is missing.
  // The screen is a local object: Executar returns once the modal window closes, and the
  // destructor then clears the header.
  tela.Login = Login;
  tela.Executar();
}
