/*
 * Runs the mouse-driven designer as a small state machine: a button press picks the gesture in
 * arrasto_, mouse moves apply it and the release ends it. FormCreate loads the stored layout and
 * AssimilaCFDP puts it on the labels; GravaCFDP reads the labels back, stores them and feeds the
 * result through AssimilaCFDP again. The labels and the stored positions are matched by index
 * alone. alterado_ records whether closing has to ask about saving.
 */
#include "reports/gui/NCarne.h"

#include <QAbstractButton>
#include <QIcon>
#include <QLabel>

#include "app/core/FrmVariaveis.h"
#include "common/SessaoPrograma.h"
#include "customers/VidaCarneRegras.h"
#include "common/UntFuncoesImpressao.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/Calculo.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvTeclas.h"
#include "platform/KvTimer.h"
#include "platform/gui/KvControles.h"
#include "reports/EstMovCarne.h"

using namespace ncarne;

TDefineCarne::TDefineCarne(QWidget* owner) : TForm(owner, QStringLiteral("DefineCarne")) {
  setupUi(this);
  for (const CampoCarne& c : CamposCarne()) {
    // The order of this loop becomes the order of Rotulos, which loading and saving rely on. Each
    // name must exist as a label inside the work area, since the handlers are attached to the
    // result at once.
    auto* l = ModeloNotaFiscal->findChild<QLabel*>(c.Nome);
    Rotulos << l;
    kv::Eventos(l)->OnMouseMove = [this, l](QObject*, TShiftState s, int x, int y) { mouseRotulo(l, s, x, y); };
    kv::Eventos(l)->OnMouseDown = [this, l](QObject*, TMouseButton b, TShiftState, int x, int y) {
      if (b == mbLeft) pressionaRotulo(l, x, y);
    };
    // Releasing any button ends the gesture.
    kv::Eventos(l)->OnMouseUp = [this, l](QObject*, TMouseButton, TShiftState, int, int) {
      arrasto_ = Arrasto::Nenhum;
      l->setCursor(Qt::ArrowCursor);
    };
  }
  kv::Eventos(ModeloNotaFiscal)->OnMouseMove = [this](QObject*, TShiftState s, int x, int y) { mouseArea(s, x, y); };
  kv::Eventos(ModeloNotaFiscal)->OnMouseDown = [this](QObject*, TMouseButton b, TShiftState, int, int y) {
    if (b != mbLeft || !NaBordaInferior(y, ModeloNotaFiscal->height())) return;
    alterado_ = true;
    arrasto_ = Arrasto::Borda;
  };
  kv::Eventos(ModeloNotaFiscal)->OnMouseUp = [this](QObject*, TMouseButton, TShiftState, int, int) {
    arrasto_ = Arrasto::Nenhum;
  };
  for (auto [botao, figura] : std::initializer_list<std::pair<QAbstractButton*, const char*>>{
           {Calcular, "maquina"}, {Gravar, "gravar"}, {Imprimir, "preview"}, {Sair, "saida"}, {Help, "novo"}})
    botao->setIcon(QIcon(CaminhoPrograma(QStringLiteral("\\bmp\\%1.bmp").arg(QLatin1String(figura)))));
  Gravar->OnClick = [this](QObject*) { GravaCFDP(); };
  Imprimir->OnClick = [this](QObject*) { ImprimirClick(); };
  Calcular->OnClick = [](QObject*) { AbreCalculadora(QStringLiteral("N")); };
  Sair->OnClick = [this](QObject*) { Close(); };
  Help->OnClick = [](QObject*) { ChamaAjuda(QStringLiteral("216"), QStringLiteral("COMOUSAR")); };
  KeyPreview = true;
  // KeyPreview brings the key to the form before the focused control; setting it to 0 uses Escape
  // up, so the control doesn't act on it too.
  OnKeyDown = [this](QObject*, int& Key, TShiftState) {
    if (Key != VK_ESCAPE) return;
    Key = 0;
    Close();
  };
  OnClose = [this](QObject*, TCloseAction& Action) { FormClose(Action); };
  // This comes last because loading the layout moves the labels collected above.
  FormCreate(this);
}

void TDefineCarne::FormCreate(QObject*) {
  AjustaResolucao(this);
  alterado_ = false;
  SetWindowState(wsMaximized);
  AssimilaCFDP(LeLayoutCarne(conexao()));
}

// Loading, saving and the test page ask here for their connection, so the choice between the local
// and the network database is made in one place.
TZConnection* TDefineCarne::conexao() const { return EscolheConexao(&KvDb->Local, &KvDb->Rede); }

void TDefineCarne::AssimilaCFDP(const LayoutCarne& Layout) {
  lido_ = Layout;
  LbAtualizado->setText(TextoAtualizado(Layout.Atualizado));
  // A zero Recno stands for no stored layout: the paper fields go blank and the labels keep the
  // places they had.
  DbPapelAlt->setText(Layout.Recno ? TextoMedida(Layout.PapelAlt) : QString());
  DbPapelLargura->setText(Layout.Recno ? QString::number(Layout.PapelLargura) : QString());
  if (!Layout.Recno) return;
  // The loop stops at the shorter list, so a layout with fewer positions leaves the remaining
  // labels where they are. The height isn't part of a position, so each label keeps its own.
  for (qsizetype i = 0; i < Rotulos.size() && i < Layout.Posicoes.size(); ++i) {
    const PosicaoCampo& p = Layout.Posicoes[i];
    Rotulos[i]->setGeometry(p.Left, p.Top, p.Width, Rotulos[i]->height());
  }
}

void TDefineCarne::Definicao(QLabel* Rotulo) {
  Status->showMessage(TextoFoco(Rotulo->text()));
  PosicaoObjeto->setText(TextoPosicao(Rotulo->x(), Rotulo->y()));
  Tamanho->setText(TextoTamanho(Rotulo->width()));
}

void TDefineCarne::pressionaRotulo(QLabel* Rotulo, int X, int Y) {
  // Any drag marks the layout as changed, even one that ends where it began.
  alterado_ = true;
  // A press near the right edge resizes and one elsewhere moves. For a move, pega_ keeps the point
  // inside the label where it was grabbed, so the later moves can be measured from it.
  if (NaBordaDireita(X, Rotulo->width())) {
    arrasto_ = Arrasto::Redimensiona;
    Rotulo->setCursor(Qt::SplitHCursor);
  } else {
    arrasto_ = Arrasto::Move;
    pega_ = QPoint(X, Y);
    Rotulo->setCursor(Qt::ClosedHandCursor);
  }
  // Raising the label keeps it from being covered by others while it is dragged across them.
  Rotulo->raise();
  Definicao(Rotulo);
}

void TDefineCarne::mouseRotulo(QLabel* Rotulo, TShiftState Shift, int X, int Y) {
  kv::ReiniciaOcioso();
  // A drag needs both the left button and a gesture begun on a press. Otherwise the move only
  // changes the cursor, to show where a press would resize.
  if ((Shift & ssLeft) && arrasto_ == Arrasto::Redimensiona) {
    Rotulo->resize(LarguraArrastada(Rotulo->width(), X), Rotulo->height());
  } else if ((Shift & ssLeft) && arrasto_ == Arrasto::Move) {
    // X and Y are relative to the label, which itself moves, so its current position and the
    // grabbed point go in with them. The size of the work area goes in too.
    const PosicaoCampo p = PosicaoArrastada({Rotulo->x(), Rotulo->y(), Rotulo->width()}, X, Y, pega_.x(), pega_.y(),
                                            ModeloNotaFiscal->width(), ModeloNotaFiscal->height());
    Rotulo->move(p.Left, p.Top);
  } else {
    Rotulo->setCursor(NaBordaDireita(X, Rotulo->width()) ? Qt::SplitHCursor : Qt::ArrowCursor);
  }
  Definicao(Rotulo);
}

void TDefineCarne::mouseArea(TShiftState Shift, int, int Y) {
  kv::ReiniciaOcioso();
  if ((Shift & ssLeft) && arrasto_ == Arrasto::Borda) {
    // The work area's size is the screen's only; it is not stored.
    int minimo = 40;
    // The area may not shrink past its lowest label: one at y 200 with height 17 sets the minimum
    // to 200 + 17 + 4 = 221. Without labels that low, 40 applies.
    for (const QLabel* l : Rotulos) minimo = std::max(minimo, l->y() + l->height() + 4);
    ModeloNotaFiscal->setFixedHeight(AlturaArrastada(ModeloNotaFiscal->height(), Y, minimo));
    return;
  }
  ModeloNotaFiscal->setCursor(NaBordaInferior(Y, ModeloNotaFiscal->height()) ? Qt::SplitVCursor : Qt::ArrowCursor);
}

bool TDefineCarne::GravaCFDP() {
  const MedidaPapel alt = LeMedidaPapel(ApelidoLogado, GbPapelAlt->title(), DbPapelAlt->text(), 4);
  const MedidaPapel larg = LeMedidaPapel(ApelidoLogado, GbPapelLargura->title(), DbPapelLargura->text(), 0);
  // The height is checked before the width. The first refused measure gets the message and the
  // focus, and nothing has been stored by then.
  for (const auto& [m, edit] : {std::pair{alt, DbPapelAlt}, std::pair{larg, DbPapelLargura}}) {
    if (m.Valida) continue;
    MostraMensagem(m.Recusa, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    edit->setFocus();
    return false;
  }
  LayoutCarne l;
  l.PapelAlt = alt.Valor;
  l.PapelLargura = int(larg.Valor);
  for (const QLabel* r : Rotulos) l.Posicoes.append(PosicaoCampo{r->x(), r->y(), r->width()});
  // lido_ goes in as the state to compare with. The returned layout is shown and becomes the new
  // lido_, so the next save compares with what was just stored.
  AssimilaCFDP(GravaLayoutCarne(conexao(), SessaoDoPrograma().Apelido(), l, lido_));
  alterado_ = false;
  return true;
}

void TDefineCarne::ImprimirClick() {
  Screen->SetCursor(crHourGlass);
  // The destructor restores the cursor on whichever way the method is left.
  struct Volta {
    ~Volta() { Screen->SetCursor(crDefault); }
  } volta;
  TZConnection* c = conexao();
  const QString tabela = TabelaImpCarne(SessaoDoPrograma());
  // The test rows have to be in the table before the print form below is built on the same table
  // and connection.
  PreencheTesteCarne(QDate::fromString(AgoraServidor(c).DataTexto, QStringLiteral("dd/MM/yyyy")), tabela, c);
  {
    // The page as last saved: the print form reads the stored layout.
    TEstoqueMovimentoCarne f(c, tabela);
    ImprimeVisualizaRelatorio(this, f.Relatorio.get(), nullptr, nullptr, nullptr, QStringLiteral("V"));
  }
  // The print form was destroyed at the end of its block, so the designer can take the focus
  // again.
  activateWindow();
}

void TDefineCarne::FormClose(TCloseAction& Action) {
  // The order of the tests matters: an unchanged layout asks nothing, and the save runs only after
  // "SIM". Any other answer closes without saving.
  if (alterado_ && MostraMensagem(PerguntaGravarLayout(ApelidoLogado), QStringLiteral("Responda-me"),
                                  QStringLiteral("?"), 0, clYellow, 0, 0) == QLatin1String("SIM") &&
      !GravaCFDP()) {
    // A refused measure keeps the designer open with the layout as it stands.
    Action = caNone;
    return;
  }
  Action = caFree;
  Screen->SetCursor(crDefault);
}

void AbreDefineCarne() {
  Screen->SetCursor(crHourGlass);
  struct Volta {
    ~Volta() { Screen->SetCursor(crDefault); }
  } volta;
  // An open designer is reused, so two of them can't edit the same layout side by side. The new
  // one needs no owner, since closing frees it.
  if (FormularioAbertoNome(QStringLiteral("DefineCarne"), wsMaximized, true)) return;
  auto* f = new TDefineCarne();
  f->Show();
}
