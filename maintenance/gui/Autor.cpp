#include "maintenance/gui/Autor.h"

#include <QApplication>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QScreen>

#include "app/core/FrmVariaveis.h"
#include "common/KvOcioso.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "platform/KvArquivos.h"
#include "db/UntFuncoesSql.h"
#include "customers/MalaDirRegras.h"
#include "customers/gui/EtiquetaTela.h"
#include "maintenance/AutorRegras.h"
#include "maintenance/ImportaTxtRegras.h"
#include "maintenance/gui/FigurasBotoes.h"

using namespace kv::autoria;

namespace {

QSize tamanhoDaTela(const QWidget* w) {
  const QScreen* s = w->screen();
  return s ? s->geometry().size() : QSize(1366, 768);
}

// One of the program's own pictures drawn 460 pixels wide, or a plain one of
// that size when it has none (the panel takes its width from the picture).
QPixmap figura(const QImage& Imagem, QSize Padrao) {
  if (!Imagem.isNull())
    return QPixmap::fromImage(Imagem.scaledToWidth(Padrao.width(), Qt::SmoothTransformation));
  QPixmap p(Padrao);
  p.fill(QColor(0xC0, 0xC0, 0xC0));
  return p;
}

}  // namespace

TAutoria::TAutoria(QWidget* owner) : TForm(owner, QStringLiteral("Autoria")) {
  setupUi(this);
  SetFormStyle(fsStayOnTop);
  SetBorderStyle(bsSingle);
  KeyPreview = true;
  PnPapiro->setVisible(false);
  PnAutor->setVisible(false);
  PnFilial->setVisible(false);
  PnImportar->setVisible(false);
  PnAntena->setVisible(false);
  PnPeriodo->setVisible(false);
  PnConfiguracao->setVisible(false);
  SaidaConfiguracao->OnClick = [this](QObject*) { Close(); };
  ImprimirMalaDireta->OnClick = [this](QObject* s) { ImprimirMalaDiretaClick(s); };
  SaidaFilial->OnClick = [this](QObject*) { Close(); };
  AntenaSaida->OnClick = [this](QObject*) { Close(); };
  for (const char* item : {"Apuração de Caixa", "Cadastro de Estoque", "Cliente", "Danfe", "Fornecedor",
                           "Log de Atividades", "Movimento de Estoque",
                           "Movimento de Estoque ( Entrada Interna + Compra )", "Movimento do Frente de Caixa",
                           "Movimento Financeiro", "Ordem de Serviço e Orçamento",
                           "Produtos com Alterações Cadastrais"}) {
    auto* i = new QListWidgetItem(QString::fromUtf8(item), CbCaptura);
    i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
    i->setCheckState(Qt::Unchecked);
  }
  // The exchange, the capture and the period's run come with their tools.
  for (QWidget* w : std::initializer_list<QWidget*>{BtMatrizEnviarFilial, BtMatrizReceberFilial, BtFilialEnviarMatriz1,
                                                    BtFilialReceberMatriz1, BtFilialEnviarMatriz,
                                                    BtFilialReceberMatriz, SigaCapturar, SigaPeriodo})
    w->setEnabled(false);
  for (QLabel* l : {Image1, Image2, Image3}) l->setVisible(false);
  PoeFigurasBotoes({{BtFilialReceberMatriz, "captura.bmp"},
                    {BtFilialReceberMatriz1, "captura.bmp"},
                    {BtMatrizReceberFilial, "captura.bmp"},
                    {BtMatrizEnviarFilial, "antena.bmp"},
                    {BtFilialEnviarMatriz1, "antena.bmp"},
                    {BtFilialEnviarMatriz, "antena.bmp"},
                    {SigaCapturar, "siga.bmp"},
                    {EscolhaSiga, "siga.bmp"},
                    {SigaProverbios, "siga.bmp"},
                    {SigaPeriodo, "siga.bmp"},
                    {AntenaSaida, "saida.bmp"},
                    {SaidaPeriodo, "saida.bmp"},
                    {SaidaFilial, "saida.bmp"}});
  OnShow = [this](QObject* s) { FormShow(s); };
  OnClose = [this](QObject*, TCloseAction& Acao) {
    FormClose();
    Acao = caFree;
  };
  OnKeyPress = [this](QObject* s, QChar& k) { KeyPress(s, k); };
  SigaProverbios->OnClick = [this](QObject* s) { SigaProverbiosClick(s); };
  for (QWidget* w : findChildren<QWidget*>())
    kv::Eventos(w)->OnMouseMove = [](QObject*, TShiftState, int, int) { ReiniciaTempoFilme(); };
  AjustaResolucao(this);
}

void TAutoria::DefineProverbios(int AlturaBarra) {
  SetCaption(QStringLiteral(" Mensagens Bíblicas"));
  L01->setText(MensagemSorteada(&KvDb->Rede));
  L01->adjustSize();
  SigaProverbios->adjustSize();
  const GeometriaProverbios g =
      GeometriaDosProverbios(L01->size(), SigaProverbios->size(), tamanhoDaTela(this), AlturaBarra);
  // The text and the button stand over the stretched picture at the places
  // the rules give.
  PnPapiro->setFixedSize(g.Painel);
  Papiro->setGeometry(QRect(QPoint(0, 0), g.Painel));
  Papiro->setPixmap(QPixmap::fromImage(Variaveis->DegradeePadrao.Picture()));
  L01->move(g.Texto);
  SigaProverbios->move(g.Botao);
  Papiro->lower();
  PnPapiro->setVisible(true);
  setFixedSize(g.Painel);
  move(g.Janela);
  ShowModal();
}

int TAutoria::Lob() {
  SetCaption(QStringLiteral(" Créditos do Kelvor Caixa"));
  Image1->setPixmap(figura(Variaveis->LogoKelvor.Picture(), QSize(460, 140)));
  Image2->setPixmap(figura(Variaveis->LogoKelvor.Picture(), QSize(460, 140)));
  Image3->setPixmap(figura(Variaveis->LogomarcaKelvor.Picture(), QSize(460, 140)));
  const QList<QLabel*> figuras = {Image1, Image2, Image3};
  QLabel* escolhida = figuras[FiguraDosCreditos(QRandomGenerator::global()->bounded(10))];
  Memo1->setPlainText(TextoDosCreditos().join(u'\n'));
  const QSize painel =
      PainelDosCreditos(escolhida->pixmap().size(), Image3->pixmap().size(), Memo1->minimumHeight());
  escolhida->setVisible(true);
  PnAutor->setVisible(true);
  setFixedSize(painel.width(), painel.height() + 30);
  SetPosition(poScreenCenter);
  return ShowModal();
}

namespace {

// The list panel alone, the window its size plus the caption's margin, centred.
int mostraListaAutoria(TAutoria* a, const QString& Legenda, const QStringList& Itens, bool Ordenada,
                       const QString& Marcado, int Margem, bool Siga = false) {
  a->SetCaption(Legenda);
  a->BoxFilial->setSortingEnabled(false);
  a->BoxFilial->clear();
  for (const QString& t : Itens) {
    auto* i = new QListWidgetItem(t, a->BoxFilial);
    i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
    i->setCheckState(t == Marcado ? Qt::Checked : Qt::Unchecked);
  }
  a->BoxFilial->setSortingEnabled(Ordenada);
  if (Ordenada) a->BoxFilial->sortItems();
  a->EscolhaSiga->setEnabled(Siga);
  a->PnFilial->setVisible(true);
  a->PnFilial->adjustSize();
  a->setFixedSize(a->PnFilial->sizeHint().width(), a->PnFilial->sizeHint().height() + Margem);
  a->SetPosition(poScreenCenter);
  a->BoxFilial->setFocus();
  return a->ShowModal();
}

}  // namespace

int TAutoria::EscolheArquivo() {
  return mostraListaAutoria(this, QStringLiteral("Escolha os Arquivos"),
                            {QStringLiteral("Cliente"), QStringLiteral("Estoque"), QStringLiteral("Forma de Pagamento"),
                             QStringLiteral("Grupo de Estoque"), QStringLiteral("Movimento de Estoque"),
                             QStringLiteral("Sub-Grupo de Estoque"), QStringLiteral("Vendedor"),
                             QStringLiteral("Movimento Financeiro"), QStringLiteral("Fornecedor"),
                             QStringLiteral("Alteração de Preço")},
                            false, QStringLiteral("Estoque"), 20);
}

bool TAutoria::MostraAntena(const QString& Modo) {
  LimpaPastasInternet(kv::pastaPrograma());
  resultado_ = false;
  const PreparoAntena p = PreparaAntena(Modo);
  PgAntena->setTabVisible(0, p.Matriz);
  PgAntena->setTabVisible(1, p.Filial);
  PgAntena->setTabVisible(2, p.Captura);
  PgAntena->setCurrentIndex(p.Ativa);
  Velox->setVisible(p.Velox);
  SetCaption(p.Legenda);
  if (Modo.trimmed().compare(u"LOCAL", Qt::CaseInsensitive) == 0) {
    PreencheComboSql(CbEmpresaWinchester, &KvDb->Rede, QStringLiteral("empresa"), QStringLiteral("Descricao"),
                     QString(), QString(), false, true);
    const PeriodoTexto periodo = PeriodoCaptura(RelogioDaLoja().date());
    InicioWinchester->setText(periodo.Inicio);
    FimWinchester->setText(periodo.Fim);
  }
  PnAntena->setVisible(true);
  const QSize painel = PnAntena->sizeHint();
  setFixedSize(painel.width(), painel.height() + 20);
  move(PosicaoAntena(size(), tamanhoDaTela(this)));
  PgAntena->setFocus();
  ShowModal();
  return resultado_;
}

int TAutoria::MostraCapturarTxt() {
  EscolhaSiga->OnClick = [this](QObject* s) { ImportarTxtSiga(s); };
  return mostraListaAutoria(this, QStringLiteral("Importar Arquivo Txt"),
                            {QStringLiteral("Estoque"), QStringLiteral("Cliente"), QStringLiteral("Fornecedor")}, true,
                            QString(), 0, true);
}

void TAutoria::ImportarTxtSiga(QObject*) {
  QStringList marcados;
  for (int i = 0; i < BoxFilial->count(); ++i)
    if (BoxFilial->item(i)->checkState() == Qt::Checked) marcados << BoxFilial->item(i)->text();
  PnImportar->setVisible(true);
  PnImportar->setText(QStringLiteral("Qtde Importado = 0"));
  const auto conta = [this](int n) {
    PnImportar->setText(QStringLiteral("Qtde Importado = %1").arg(n));
    if (n % 500 == 0) QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const kv::importatxt::ExecucaoTxt r = kv::importatxt::ImportaMarcados(&KvDb->Rede, marcados, kv::pastaPrograma(), conta);
  QApplication::restoreOverrideCursor();
  if (!r.Erro.isEmpty()) MostraMensagem(r.Erro, QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clBlack, 0, 0, BoxFilial);
  BoxFilial->setFocus();
}

namespace {

QList<QLineEdit*> editsEtiqueta(TAutoria* a) {
  return {a->EtqColuna, a->EtqAltura, a->EtqComprimento, a->EtqDistLat, a->EtqDistAlt,
          a->EtqTopo,   a->EtqMargem, a->EtqAlturaPapel, a->EtqLarguraPapel};
}

QString textoMedida(double v) { return QString::number(v, 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$"))).replace(u'.', u','); }

}  // namespace

void TAutoria::ConfigurarEtiqueta() {
  SetCaption(QStringLiteral("Configuração de Etiqueta"));
  const ConfigEtiqueta c = LeConfigEtiqueta(TabelaConfigMaquina, EscolheConexao(&KvDb->Local, &KvDb->Rede));
  const QList<int> inteiros = {c.Colunas, c.Altura, c.Comprimento, c.DistLat, c.DistAlt, c.Topo, c.Margem};
  const QList<QLineEdit*> edits = editsEtiqueta(this);
  for (int i = 0; i < inteiros.size(); ++i) edits[i]->setText(QString::number(inteiros[i]));
  EtqAlturaPapel->setText(textoMedida(c.AlturaPapel));
  EtqLarguraPapel->setText(textoMedida(c.LarguraPapel));
  PnConfiguracao->setVisible(true);
  const QSize painel = PnConfiguracao->sizeHint();
  setFixedSize(painel.width(), painel.height() + 32);
  SetPosition(poScreenCenter);
  EtqColuna->setFocus();
  ShowModal();
}

void TAutoria::ImprimirMalaDiretaClick(QObject*) {
  ConfigEtiqueta c;
  int* inteiros[] = {&c.Colunas, &c.Altura, &c.Comprimento, &c.DistLat, &c.DistAlt, &c.Topo, &c.Margem};
  const QList<QLineEdit*> edits = editsEtiqueta(this);
  for (int i = 0; i < 7; ++i) *inteiros[i] = int(TextoParaInteiro(edits[i]->text()));
  c.AlturaPapel = TextoParaDecimal(EtqAlturaPapel->text());
  c.LarguraPapel = TextoParaDecimal(EtqLarguraPapel->text());
  QApplication::setOverrideCursor(Qt::WaitCursor);
  GravaConfigEtiqueta(c, TabelaConfigMaquina, EscolheConexao(&KvDb->Local, &KvDb->Rede));
  QApplication::restoreOverrideCursor();
  ImprimeEtiquetasTela(this, EtiquetasDeTeste(), c);
}

void AbreConfiguracaoMalaDireta() {
  QApplication::setOverrideCursor(Qt::ArrowCursor);
  auto* janela = new TAutoria();
  QApplication::restoreOverrideCursor();
  janela->ConfigurarEtiqueta();
}

void AbreImportacaoTxt() { (new TAutoria())->MostraCapturarTxt(); }

void TAutoria::FormClose() {
  MostraAlerta(QString());
  PnImportar->setVisible(false);
  if (!ChaveHalvani.isEmpty() || !KvDb) return;
  const QString tmp = NomeBancoPrograma() + QStringLiteral("tmp");
  if (KvDb->Tmp.Database() != tmp) {
    KvDb->Tmp.Disconnect();
    KvDb->Tmp.SetDatabase(tmp);
  }
}

void TAutoria::FormShow(QObject*) {
  if (PnPapiro->isVisible()) FocaCampo(SigaProverbios, QStringLiteral("N"));
}

void TAutoria::KeyPress(QObject*, QChar& Key) {
  ReiniciaTempoFilme();
  // Enter in the capture page's entries and in the period is theirs.
  const QWidget* foco = QApplication::focusWidget();
  if (Key == QChar(13) && foco && (PgWinchester->isAncestorOf(foco) || PnPeriodo->isAncestorOf(foco))) return;
  // Enter on the list runs its "Siga" when it has one.
  if (Key == QChar(13) && PnFilial->isVisible() && EscolhaSiga->isEnabled()) {
    Key = QChar();
    EscolhaSiga->Click();
    return;
  }
  if (Key == QChar(27) || Key == QChar(13)) {
    Key = QChar();
    Close();
  }
}

void TAutoria::SigaProverbiosClick(QObject*) { Close(); }

void AbreCreditos() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto* janela = new TAutoria();
  QApplication::restoreOverrideCursor();
  janela->Lob();
}
