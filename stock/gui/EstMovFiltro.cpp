/*
 * Turns the fields of the filter panel into conditions kept in Movimento.Lista and reopens the
 * movement list from them. The path is campos, which reads the widgets, then MontaFiltroMovimento,
 * AplicaFiltroNaLista and abreLista; the conditions are stored first and the list is opened after.
 * Cancelling, the history mode and the title clicks work on the same list state. Both grids are
 * painted here too: a rule returns the colours of a cell and pinta draws it with them.
 * InstalaFiltroMovimento ties the handlers to button names, while LigaFiltroMovimento wires the
 * grids of one screen.
 */
#include "stock/gui/EstMovFiltro.h"

#include <QComboBox>
#include <QDate>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>

#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvCor.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvControlesDb.h"
#include "platform/gui/KvGrade.h"
#include "platform/gui/KvImageGen.h"
#include "stock/EstMovFiltroRegras.h"
#include "stock/gui/EstMov.h"
#include "stock/gui/EstMovTeclas.h"

namespace filtrotela {

// Shows and enables one icon and hides and disables the other. SaidaObjetosClick later reads which
// one is visible to know which to enable again, so visibility is the state kept while the panel is
// open.
void icones(TEstoqueSaida& T, bool Ativo) {
  T.FiltroOn->setVisible(Ativo);
  T.FiltroOn->setEnabled(Ativo);
  T.FiltroOff->setVisible(!Ativo);
  T.FiltroOff->setEnabled(!Ativo);
}

// Gathers the raw text of the panel without judging it. The tests use isHidden, which tells
// whether the widget itself was hidden, and not isVisible, which would also be false whenever the
// panel around it is closed. A hidden optional field gives an empty text, so something typed in it
// earlier adds no condition. The plate differs: its text is passed together with its visibility.
CamposFiltroMovimento campos(const TEstoqueSaida& T) {
  CamposFiltroMovimento c;
  c.Documento = T.DocumentoFiltro->text();
  c.Maquina = T.MaquinaFiltro->text();
  c.Registro = T.RecnoFiltro->text();
  c.NotaFiscal = T.NotaFiscalFiltro->text();
  c.Inicio = T.InicioFiltro->Text();
  c.Fim = T.FimFiltro->Text();
  c.RetornoInicio = T.FtRetornoInicio->Text();
  c.RetornoFim = T.FtRetornoFim->Text();
  c.CliFor = T.CliForFiltro->text();
  c.Funcionario = T.FuncionarioFiltro->currentText();
  c.Empresa = T.EmpresaFiltro->currentText();
  c.Placa = T.PlacaFiltro->text();
  c.PlacaVisivel = !T.PlacaFiltro->isHidden();
  c.Observacao = T.ObsFiltro->text();
  c.Operador = T.OperadorFiltro->text();
  c.Modelo = T.ModeloFiltro->text();
  c.Natureza = T.NaturezaFiltro->text();
  c.Atividade = T.AtividadePotencial->isHidden() ? QString() : T.AtividadePotencial->text();
  c.Extra1 = T.FtExtra1->isHidden() ? QString() : T.FtExtra1->text();
  c.Extra2 = T.FtExtra2->isHidden() ? QString() : T.FtExtra2->text();
  c.Extra3 = T.FtExtra3->isHidden() ? QString() : T.FtExtra3->text();
  c.CodigoProduto = T.FtCodigoProduto->text();
  c.Fornecedor = T.FtFornecedor->isHidden() ? QString() : T.FtFornecedor->text();
  c.DescricaoProduto = T.DescricaoProduto->text();
  c.DescricaoDetalhada = T.DescricaoDetalhada->text();
  c.CodigoFabrica = T.CodigoFabrica->text();
  c.DataDevolucao = T.FtDataDevolucaoConsignacao->Text();
  c.SerialCompra = T.SerialCompra->text();
  return c;
}

// The list opened again by the order chosen, counted, on its first document.
void abreLista(TEstoqueSaida& T) {
  // "Recno" in the combo wins, then the order field the list already holds, then "data". With
  // "Cliente" in the combo and CampoOrdem empty, for example, the list opens by "data".
  const QString campo = T.CbOrdem->currentText() == u"Recno" ? QStringLiteral("recno")
                                                              : T.Movimento.Lista.CampoOrdem.isEmpty()
                                                                    ? QStringLiteral("data")
                                                                    : T.Movimento.Lista.CampoOrdem;
  T.Movimento.Lista.ListaCurta = T.Ck10->isChecked();
  T.MontaMovimento(campo);
  T.Arq->ContaMovimento();
  T.Arq->ScrollVenda();
}

// Copies the check box into the list state: "desc" when ticked, empty otherwise. Ticking the box
// has no effect through this function until a filter, a cancel or a title click on the list calls
// it.
void sentido(TEstoqueSaida& T) {
  T.Movimento.Lista.SentidoOrdem = T.CkDecrescente->isChecked() ? QStringLiteral("desc") : QString();
}

}  // namespace filtrotela

// Serves both icons. While the panel is open the two icons and two buttons are disabled;
// SaidaObjetosClick sets all four again when the panel is left without applying.
void FiltroOffClick(TEstoqueSaida& Tela) {
  Tela.BtCancelar->setEnabled(false);
  Tela.BtMenuCliente->setEnabled(false);
  Tela.FiltroOn->setEnabled(false);
  Tela.FiltroOff->setEnabled(false);
  // Drops a pending edit or insert without asking, so the list is not filtered with a row half
  // changed.
  if (Tela.Arq->Venda.State() == dsEdit || Tela.Arq->Venda.State() == dsInsert) Tela.Arq->Venda.Cancel();
  Tela.PnFiltro->setVisible(true);
  Tela.DocumentoFiltro->setFocus();
}

void SaidaObjetosClick(TEstoqueSaida& Tela) {
  // The buttons come back according to TemAcaoMovimento for their names, not unconditionally.
  Tela.BtCancelar->setEnabled(TemAcaoMovimento(QStringLiteral("BtCancelar")));
  Tela.BtMenuCliente->setEnabled(TemAcaoMovimento(QStringLiteral("BtMenuCliente")));
  Tela.PnImprimir->setVisible(false);
  Tela.PnFiltro->setVisible(false);
  // The icon left showing by icones is enabled and the hidden one stays disabled, so the filter's
  // on or off state survives opening and leaving the panel.
  Tela.FiltroOn->setEnabled(Tela.FiltroOn->isVisible());
  Tela.FiltroOff->setEnabled(Tela.FiltroOff->isVisible());
  Tela.DbgVenda->SetSelectedIndex(0);
}

namespace filtrotela {

// The panel's fields made the list's conditions (the panel then hidden); an
// invalid date is told, focused, and leaves no condition (false).
bool montaFiltro(TEstoqueSaida& Tela, bool PeloBotao, bool& Ativo) {
  // Emptied before the panel is read, so the early return below cannot leave conditions of an
  // earlier filter. The parameters go with the condition text and have to be cleared together with
  // it.
  ListaMovimento& l = Tela.Movimento.Lista;
  l.CondicaoFiltro.clear();
  l.ConsultaFiltro.clear();
  l.ParametrosFiltro.clear();
  // Documents included in this session are forgotten when the user presses the button; a type
  // change or a switch to history passes false and keeps them.
  if (PeloBotao) l.IncluidosSessao.clear();
  sentido(Tela);
  const FiltroMovimento f = MontaFiltroMovimento(campos(Tela), Tela.Movimento.Tipo, Tela.Sessao().Apelido());
  if (!f.CampoInvalido.isEmpty()) {
    l.FiltroAtivo = l.ItensFiltrados = false;
    MostraMensagem(f.Aviso.Texto, f.Aviso.Titulo, QStringLiteral("OK"), 0, clRed, 0, 0);
    // CampoInvalido holds the object name of the widget at fault. The panel has not been hidden
    // yet at this point, so an open panel stays open for the correction.
    if (QWidget* w = Tela.findChild<QWidget*>(f.CampoInvalido)) w->setFocus();
    return false;
  }
  AplicaFiltroNaLista(f, l);
  Tela.PnFiltro->setVisible(false);
  // Written on success alone; callers start it at false.
  Ativo = f.Ativo();
  return true;
}

}  // namespace filtrotela

// Stores the conditions but neither touches the icons nor opens the list. The result is dropped:
// after an invalid date the caller goes on with a list that has no filter condition.
void AplicaFiltroDoTipo(TEstoqueSaida& Tela) {
  bool ativo = false;
  filtrotela::montaFiltro(Tela, false, ativo);
}

// On a refused date nothing after the first test runs, so the icons and the rows shown stay as
// they were. The icons follow whether the panel produced an active filter, not the mere press of
// the button.
void FiltroSigaClick(TEstoqueSaida& Tela, bool PeloBotao) {
  bool ativo = false;
  if (!filtrotela::montaFiltro(Tela, PeloBotao, ativo)) return;
  filtrotela::icones(Tela, ativo);
  Tela.BtCancelar->setEnabled(TemAcaoMovimento(QStringLiteral("BtCancelar")));
  filtrotela::abreLista(Tela);
  MontaPicktList(Tela);
}

// Removes the conditions but leaves most of the panel's texts in place; just the product code and
// the factory code are emptied. LimpaCamposClick is the one that empties the panel.
void CancelaFiltroClick(TEstoqueSaida& Tela) {
  ListaMovimento& l = Tela.Movimento.Lista;
  filtrotela::sentido(Tela);
  Tela.PnFiltro->setVisible(false);
  filtrotela::icones(Tela, false);
  l.CondicaoFiltro.clear();
  l.ConsultaFiltro.clear();
  l.ParametrosFiltro.clear();
  l.ItensFiltrados = false;
  // Some types name a right for seeing earlier days. A user without it cannot cancel down to the
  // whole list: the condition on today's date is put back in place of the filter.
  const QString direito = DireitoRetroativo(Tela.Movimento.Tipo.Texto);
  if (!direito.isEmpty() && !Tela.Sessao().TemDireito(direito)) {
    l.CondicaoFiltro = Tela.Movimento.Tipo.TabelaMovimento + QStringLiteral(".Data>=:fhoje");
    // Today is taken from the server and not from the workstation's clock, so changing the local
    // date does not widen the list. The text is parsed as day, month, year.
    l.ParametrosFiltro.insert(QStringLiteral("fhoje"), QDate::fromString(AgoraServidor(Tela.Sessao().Rede()).DataTexto, QStringLiteral("dd/MM/yyyy")));
  }
  // True here just when the date condition was put back, even though the icon shows the filter as
  // off.
  l.FiltroAtivo = !l.CondicaoFiltro.isEmpty();
  Tela.FtCodigoProduto->clear();
  Tela.CodigoFabrica->clear();
  filtrotela::abreLista(Tela);
}

// Empties the panel without touching the list, which changes when a filter is next applied or
// cancelled. Read-only fields and disabled combos keep their values, as these are not the user's
// to change.
void LimpaCamposClick(TEstoqueSaida& Tela) {
  // findChildren also reaches the line edit inside an editable combo. It is skipped here because
  // the combo is reset by its index below.
  for (QLineEdit* e : Tela.PnFiltro->findChildren<QLineEdit*>())
    if (!e->isReadOnly() && !qobject_cast<QComboBox*>(e->parentWidget())) e->clear();
  for (TMaskEdit* e : Tela.PnFiltro->findChildren<TMaskEdit*>())
    if (!e->isReadOnly()) e->SetText(QString());
  Tela.AtividadePotencial->clear();
  for (QComboBox* c : {Tela.FuncionarioFiltro, Tela.EmpresaFiltro})
    if (c->isEnabled()) c->setCurrentIndex(-1);
}

// Quotations, pre-orders and new versions are refused before any state changes. For the other
// types Historico is set ahead of DefineNota and of the filter, so both run with the new mode.
void HistoricoClick(TEstoqueSaida& Tela) {
  const QString& nome = Tela.Movimento.Tipo.Texto;
  if (nome == u"Orçamento" || nome == u"Pré-Pedido" || nome == u"Nova Versão") {
    MostraMensagem(Tela.Sessao().Apelido() + QStringLiteral(" não é possível existir Histórico de Orçamento ou "
                                                            "Pré-Pedido !!!"),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  Tela.Movimento.Historico = true;
  Tela.DefineNota();
  Tela.BtAtivo->setVisible(true);
  Tela.BtAtivo->setEnabled(true);
  Tela.BtHistorico->setVisible(false);
  // Passes false because this is not the user's own filter: the documents included in the session
  // are kept.
  FiltroSigaClick(Tela, false);
}

// Goes back without calling FiltroSigaClick. The icon is chosen last, from the condition the list
// holds once DefineNota has run.
void AtivoClick(TEstoqueSaida& Tela) {
  Tela.Movimento.Historico = false;
  Tela.BtAtivo->setVisible(false);
  Tela.BtHistorico->setVisible(true);
  Tela.DefineNota();
  filtrotela::icones(Tela, !Tela.Movimento.Lista.CondicaoFiltro.isEmpty());
}

// Rereads the list and returns to the same document and item. Both recno values are taken before
// the refresh, with 0 standing for no row. The document is located first and ScrollVenda run, then
// the item is sought, since the items belong to the document in focus. The focus ends on the items
// grid when the tag of BtExcluir is 2, otherwise on the list.
void BtRefreshClick(TEstoqueSaida& Tela) {
  TEstoqueArq& a = *Tela.Arq;
  if (!a.Venda.Active()) return;
  const qint64 cabecalho = a.Venda.IsEmpty() ? 0 : a.Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  TZQuery& it = a.Itens();
  const qint64 item = it.Active() && !it.IsEmpty() ? it.FieldByName(QStringLiteral("recno"))->AsLargeInt() : 0;
  a.Venda.Refresh();
  a.Venda.Locate(QStringLiteral("recno"), cabecalho);
  a.ScrollVenda();
  if (item) a.Itens().Locate(QStringLiteral("recno"), item);
  (kv::Tag(Tela.BtExcluir) == 2 ? static_cast<QWidget*>(Tela.DbgVendaDetalhe) : Tela.DbgVenda)->setFocus();
}

namespace filtrotela {

// The question of a title click while a row is being edited; true to go on.
bool perguntaOrdem(TEstoqueSaida& T, TDataSet& Dados, const QString& Campo) {
  // A dataset that is not being edited goes on without a question. Any answer other than "SIM"
  // stops the ordering and the edit remains open.
  if (Dados.State() != dsEdit && Dados.State() != dsInsert) return true;
  return MostraMensagem(T.Sessao().Apelido() + QStringLiteral(", Atenção. você click no barra de títulos [") + Campo +
                            QStringLiteral("] para ordenar por este campo porém  você está no modo de [") +
                            T.StatusTexto->text() +
                            QStringLiteral("] de itens, se o sistema ordenar pelo título que clickou os dados "
                                           "alterados serão perdidos,   confirma operação ?"),
                        QStringLiteral("Responda-me"), QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM";
}

}  // namespace filtrotela

void DbgVendaTitleClick(TEstoqueSaida& Tela, TColumn* Coluna) {
  if (!Coluna) return;
  TEstoqueArq& a = *Tela.Arq;
  if (!filtrotela::perguntaOrdem(Tela, a.Venda, Coluna->FieldName())) {
    Tela.DbgVenda->setFocus();
    return;
  }
  filtrotela::sentido(Tela);
  const QList<TColumn*> visiveis = Tela.DbgVenda->ColunasVisiveis();
  // The position counts visible columns: the third one on screen gives 2, even if a hidden column
  // stands before it.
  Tela.Movimento.Lista.ColunaOrdem = int(visiveis.indexOf(Coluna));
  const qint64 recno = a.Venda.IsEmpty() ? 0 : a.Venda.FieldByName(QStringLiteral("recno"))->AsLargeInt();
  QString titulo = PrimeiraMaiuscula(Coluna->Title.Caption);
  // Cuts the caption at the bracket so it can match an entry of the combo: "Valor [R$]" becomes
  // "Valor".
  if (titulo.contains(u'[')) titulo = titulo.left(titulo.indexOf(u'['));
  titulo = titulo.trimmed();
  if (titulo.contains(QLatin1String("nome do cliente"), Qt::CaseInsensitive)) titulo = QStringLiteral("Cliente");
  // Stays at -1 when no entry has the column's title, which leaves the combo with nothing
  // selected. The comparison ignores case, and the last of equal entries would win.
  int escolhido = -1;
  for (int i = 0; i < Tela.CbOrdem->count(); ++i)
    if (Tela.CbOrdem->itemText(i).compare(titulo, Qt::CaseInsensitive) == 0) escolhido = i;
  Tela.CbOrdem->setCurrentIndex(escolhido);
  // The field of the column; the customer's name orders by the client text.
  QString campo = Coluna->FieldName();
  if (campo.compare(QLatin1String("nomecliente"), Qt::CaseInsensitive) == 0) campo = QStringLiteral("cliente");
  Tela.MontaMovimento(campo);
  // The new order moves the rows, so the document that was in focus is sought again by its recno
  // before ScrollVenda runs.
  if (!a.Venda.IsEmpty()) a.Venda.Locate(QStringLiteral("recno"), recno);
  a.ScrollVenda();
}

// Unlike the list's click, this one records the chosen field in the list state. The fiscal buttons
// hand that same CampoOrdemItens on as the item order of the note.
void DbgVendaDetalheTitleClick(TEstoqueSaida& Tela, TColumn* Coluna) {
  if (!Coluna) return;
  TEstoqueArq& a = *Tela.Arq;
  if (!filtrotela::perguntaOrdem(Tela, a.Itens(), Coluna->FieldName())) {
    Tela.DbgVendaDetalhe->setFocus();
    return;
  }
  ListaMovimento& l = Tela.Movimento.Lista;
  l.OrdemItensEscolhida = true;
  l.ColunaOrdemItens = int(Tela.DbgVendaDetalhe->ColunasVisiveis().indexOf(Coluna));
  l.CampoOrdemItens = Coluna->FieldName();
  a.MontaDetalhe(l.CampoOrdemItens);
}

namespace filtrotela {

// In history every column is grey. Otherwise a column is grey when its field is read-only or has
// the origin "R"; a column without a field is not.
bool colunaCinza(const TField* f, bool Historico) { return Historico || (f && (f->ReadOnly() || f->Origin() == u"R")); }

// Colours and style go to the canvas before the default drawing, which uses them. The style is set
// to 0 for a cell not struck out, or the strike of the cell drawn before would carry over.
void pinta(TDBGrid* g, const PinturaCelula& p, const QRect& r, int d, TColumn* c, TGridDrawState e) {
  g->Canvas()->Brush.Color = static_cast<TColor>(p.Fundo);
  g->Canvas()->Font.Color = static_cast<TColor>(p.Fonte);
  g->Canvas()->Font.Style = p.Riscado ? (fsBold | fsItalic | fsStrikeOut) : 0;
  g->DefaultDrawColumnCell(r, d, c, e);
}

// The state pictures of an electronic document's note number: a small disc of
// its colour (authorised green, pending amber, contingency blue, cancelled red).
QPixmap figuraNota(FiguraNota F, int Lado) {
  // Built once and kept for later cells. Nenhuma has no colour here, so the caller tests for it
  // before asking for a picture.
  static const QHash<int, QColor> cores{{int(FiguraNota::Autorizada), QColor(0x00, 0x80, 0x00)},
                                        {int(FiguraNota::Pendente), QColor(0xFF, 0xB0, 0x00)},
                                        {int(FiguraNota::Contingencia), QColor(0x00, 0x00, 0xFF)},
                                        {int(FiguraNota::Cancelada), QColor(0xFF, 0x00, 0x00)}};
  QPixmap p(Lado, Lado);
  p.fill(Qt::transparent);
  QPainter d(&p);
  d.setRenderHint(QPainter::Antialiasing);
  d.setPen(Qt::NoPen);
  d.setBrush(cores.value(int(F)));
  // The disc is one pixel in from each edge, so a side of 16 gives a diameter of 14 and its
  // smoothed rim is not cut off.
  d.drawEllipse(QRectF(1, 1, Lado - 2, Lado - 2));
  return p;
}

}  // namespace filtrotela

void DbgVendaDrawColumnCell(TEstoqueSaida& Tela, const QRect& r, int d, TColumn* c, TGridDrawState e) {
  TZQuery& v = Tela.Arq->Venda;
  const TField* f = v.FindField(c->FieldName());
  const TField* serie = v.FindField(QStringLiteral("serie"));
  // A cell counts as current when it is both selected and focused; a selected cell in a grid
  // without the focus is painted as an ordinary one.
  const PinturaCelula p = PinturaDaLista(Tela.Movimento.Tipo.Texto == u"Expedição", serie ? serie->AsString() : QString(),
                                         (e & gdSelected) && (e & gdFocused),
                                         filtrotela::colunaCinza(f, Tela.Movimento.Historico));
  const TField* tiponota = v.FindField(QStringLiteral("tiponota"));
  // The picture is for the "nf" column of rows whose tiponota is "E". Every other cell, and a
  // query lacking tiponota, takes the ordinary painting.
  if (c->FieldName().compare(QLatin1String("nf"), Qt::CaseInsensitive) != 0 || !tiponota || tiponota->AsString() != u"E") {
    filtrotela::pinta(Tela.DbgVenda, p, r, d, c, e);
    return;
  }
  // An electronic document's note number: black on white after its state picture.
  TCanvas* tela = Tela.DbgVenda->Canvas();
  tela->Brush.Color = clWhite;
  tela->Font.Color = clBlack;
  tela->Font.Style = 0;
  // The text starts 27 pixels in. The picture is at most 16 wide, and lower in a short row, so at
  // least 11 pixels remain between the two.
  tela->TextRect(r, r.left() + 27, r.top() + 2, f ? f->AsString() : QString());
  const FiguraNota figura = Tela.Arq->FiguraNotaDaLinha();
  // Drawn after the text, so the background of the text cannot cover it.
  if (figura != FiguraNota::Nenhuma) tela->Draw(r.left(), r.top(), filtrotela::figuraNota(figura, qMin(16, r.height())));
}

void DbgVendaDetalheDrawColumnCell(TEstoqueSaida& Tela, const QRect& r, int d, TColumn* c, TGridDrawState e) {
  TZQuery& it = Tela.Arq->Itens();
  // A column absent from the query reads as empty text, so items queries with different columns
  // can share this painting.
  const auto texto = [&it](const char* n) {
    const TField* f = it.FindField(QString::fromLatin1(n));
    return f ? f->AsString() : QString();
  };
  ItemPintado i;
  i.Tipo = texto("tipo");
  i.Converte = texto("converte");
  i.Detalhada = texto("detalhada");
  if (const TField* q = it.FindField(QStringLiteral("qtd_cancelado"))) i.QtdCancelado = q->AsFloat();
  i.Expedicao = Tela.Movimento.Tipo.Texto == u"Expedição";
  // Compares the two values as text, so they must be formatted alike to count as equal; two absent
  // columns are equal as well.
  i.ConferidoIgual = texto("lucropresumido") == texto("qtde");
  const PinturaCelula p = PinturaDoItem(i, filtrotela::colunaCinza(it.FindField(c->FieldName()), Tela.Movimento.Historico),
                                        (e & gdSelected) && (e & gdFocused));
  filtrotela::pinta(Tela.DbgVendaDetalhe, p, r, d, c, e);
}

void LigaFiltroMovimento(TEstoqueSaida& Tela) {
  // The seller and company lists start with nothing chosen.
  for (QComboBox* c : {Tela.FuncionarioFiltro, Tela.EmpresaFiltro}) c->setCurrentIndex(-1);
  // With the default drawing off, the handlers below are responsible for the cells of both grids.
  // They capture the screen by reference, so it has to live as long as its grids call them.
  Tela.DbgVenda->DefaultDrawing = false;
  Tela.DbgVenda->OnDrawColumnCell = [&Tela](QObject*, const QRect& r, int d, TColumn* c, TGridDrawState e) {
    DbgVendaDrawColumnCell(Tela, r, d, c, e);
  };
  Tela.DbgVendaDetalhe->DefaultDrawing = false;
  Tela.DbgVendaDetalhe->OnDrawColumnCell = [&Tela](QObject*, const QRect& r, int d, TColumn* c, TGridDrawState e) {
    DbgVendaDetalheDrawColumnCell(Tela, r, d, c, e);
  };
  Tela.DbgVenda->OnTitleClick = [&Tela](TColumn* c) { kv::guarded([&] { DbgVendaTitleClick(Tela, c); }); };
  Tela.DbgVendaDetalhe->OnTitleClick = [&Tela](TColumn* c) {
    kv::guarded([&] { DbgVendaDetalheTitleClick(Tela, c); });
  };
  // The extra fields exclude each other.
  QObject::connect(Tela.FtExtra2, &QLineEdit::textEdited, &Tela, [&Tela](const QString&) {
    // textEdited is sent for the user's typing and not for changes made by code, so these clears
    // do not set off such a handler in turn.
    Tela.FtExtra1->clear();
    Tela.FtExtra3->clear();
  });
}

void InstalaFiltroMovimento() {
  // Wraps a plain handler so that it runs inside kv::guarded. It accepts functions taking just the
  // screen; FiltroSigaClick has a second argument and so gets its own lambda, with true for a
  // press of the button.
  const auto guardado = [](void (*f)(TEstoqueSaida&)) {
    return [f](TEstoqueSaida& T) { kv::guarded([&] { f(T); }); };
  };
  DefineAcaoMovimento(QStringLiteral("FiltroOff"), guardado(&FiltroOffClick));
  DefineAcaoMovimento(QStringLiteral("FiltroOn"), guardado(&FiltroOffClick));
  DefineAcaoMovimento(QStringLiteral("SaidaFiltro"), guardado(&SaidaObjetosClick));
  DefineAcaoMovimento(QStringLiteral("FiltroSiga"), [](TEstoqueSaida& T) { kv::guarded([&] { FiltroSigaClick(T, true); }); });
  DefineAcaoMovimento(QStringLiteral("CancelaFiltro"), guardado(&CancelaFiltroClick));
  DefineAcaoMovimento(QStringLiteral("LimpaCampos"), guardado(&LimpaCamposClick));
  DefineAcaoMovimento(QStringLiteral("BtHistorico"), guardado(&HistoricoClick));
  DefineAcaoMovimento(QStringLiteral("BtAtivo"), guardado(&AtivoClick));
  DefineAcaoMovimento(QStringLiteral("BtRefresh"), guardado(&BtRefreshClick));
}
