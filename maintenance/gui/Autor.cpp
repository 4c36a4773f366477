#include "maintenance/gui/Autor.h"

#include "common/SessaoPrograma.h"
#include "db/GenericoDb.h"

#include <tuple>

#include <QAbstractButton>
#include <QApplication>
#include <QRegularExpression>
#include <QRandomGenerator>
#include <QScreen>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/gui/KvTransfer.h"
#include "maintenance/IntercambioRegras.h"
#include "stock/UntFuncoesEstoque.h"
#include "common/gui/DireitosDoPrograma.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoQuery.h"
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include "common/KvOcioso.h"
#include "common/core/NumeroDigitado.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "platform/KvArquivos.h"
#include "db/UntFuncoesSql.h"
#include "customers/MalaDirRegras.h"
#include "customers/gui/EtiquetaTela.h"
#include "maintenance/AutorRegras.h"
#include "maintenance/CapturaHdRegras.h"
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
  GravarConfiguracao->OnClick = [this](QObject* s) { GravarConfiguracaoClick(s); };
  SaidaFilial->OnClick = [this](QObject* s) {
    if (!modo_.isEmpty()) SaidaPeriodoClick(s);
    else Close();
  };
  AntenaSaida->OnClick = [this](QObject*) { Close(); };
  for (const QString& item : kv::capturahd::ItensCaptura()) {
    auto* i = new QListWidgetItem(item, CbCaptura);
    i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
    i->setCheckState(Qt::Unchecked);
  }
  ligaCaptura();
  const std::pair<TButton*, const char*> botoes[] = {
      {BtMatrizEnviarFilial, "MATRIZ-ENVIAR-FILIAL"},   {BtMatrizReceberFilial, "MATRIZ-RECEBER-FILIAL"},
      {BtFilialEnviarMatriz1, "FILIAL-ENVIAR-MATRIZ"},  {BtFilialReceberMatriz1, "FILIAL-RECEBER-MATRIZ"},
      {BtFilialEnviarMatriz, "FILIAL-ENVIAR-MATRIZ"},   {BtFilialReceberMatriz, "FILIAL-RECEBER-MATRIZ"}};
  for (const auto& [b, modo] : botoes) {
    const QString m = QString::fromLatin1(modo);
    b->OnClick = [this, m](QObject*) { BtAntena(m); };
  }
  // Leaving a "Receber dados da Matriz" button brings the focus back to the
  // branch's sending, its usual first step (only where that button is shown).
  for (TButton* b : {BtFilialReceberMatriz, BtFilialReceberMatriz1})
    kv::Eventos(b)->OnExit = [this](QObject*) {
      if (BtFilialEnviarMatriz->isVisible() && BtFilialEnviarMatriz->isEnabled()) BtFilialEnviarMatriz->setFocus();
    };
  SigaPeriodo->OnClick = [this](QObject* s) { SigaPeriodoClick(s); };
  SaidaPeriodo->OnClick = [this](QObject* s) { SaidaPeriodoClick(s); };
  EscolhaSiga->OnClick = [this](QObject*) {
    if (escolhaSiga_) escolhaSiga_();
  };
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
  // A right click on the exchange's buttons, the capture's button and the caption
  // panels of the capture page and of the period opens the help topic named after it.
  AjudaNoCliqueDireito({AntenaSaida, BtMatrizEnviarFilial, BtMatrizReceberFilial, BtFilialEnviarMatriz1,
                        BtFilialReceberMatriz1, BtFilialEnviarMatriz, BtFilialReceberMatriz, SigaCapturar,
                        LbEmpresaWinchester, LbInicioWinchester, LbFimWinchester, LbInicio, LbFim});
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

// The list panel alone, its items ticked as given, the window its size plus the
// caption's margin, centred; "Siga" enabled when the list has a run.
void preparaListaAutoria(TAutoria* a, const QString& Legenda, const QStringList& Itens, bool Ordenada,
                         const QStringList& Marcados, int Margem, bool ComSiga) {
  a->SetCaption(Legenda);
  a->BoxFilial->setSortingEnabled(false);
  a->BoxFilial->clear();
  for (const QString& t : Itens) {
    auto* i = new QListWidgetItem(t, a->BoxFilial);
    i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
    i->setCheckState(Marcados.contains(t) ? Qt::Checked : Qt::Unchecked);
  }
  a->BoxFilial->setSortingEnabled(Ordenada);
  if (Ordenada) a->BoxFilial->sortItems();
  a->EscolhaSiga->setEnabled(ComSiga);
  a->PnFilial->setVisible(true);
  a->PnFilial->adjustSize();
  a->setFixedSize(a->PnFilial->sizeHint().width(), a->PnFilial->sizeHint().height() + Margem);
  a->SetPosition(poScreenCenter);
  a->BoxFilial->setFocus();
}

int mostraListaAutoria(TAutoria* a, const QString& Legenda, const QStringList& Itens, bool Ordenada,
                       const QString& Marcado, int Margem, bool Siga = false) {
  preparaListaAutoria(a, Legenda, Itens, Ordenada, Marcado.isEmpty() ? QStringList() : QStringList{Marcado}, Margem,
                      Siga);
  return a->ShowModal();
}

}  // namespace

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
  focoAntena()->setFocus();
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
  // The status line shows from the first file imported on; a run stopped at a
  // missing layout or file before it counted nothing and shows none.
  PnImportar->setVisible(false);
  const auto conta = [this](int n) {
    PnImportar->setVisible(true);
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
  if (gravaEtiqueta(c)) ImprimeEtiquetasTela(this, EtiquetasDeTeste(), c);
}

void TAutoria::GravarConfiguracaoClick(QObject*) {
  ConfigEtiqueta c;
  gravaEtiqueta(c);
}

bool TAutoria::gravaEtiqueta(ConfigEtiqueta& c) {
  // Each edit holds a column of the setup: the label measures whole numbers, the
  // page's in millimetres with decimals. A text that is no such number is
  // refused with its field's name and nothing is stored.
  double colunas = 0, altura = 0, comprimento = 0, distLat = 0, distAlt = 0, topo = 0, margem = 0;
  const std::tuple<QLineEdit*, const char*, double*, int> campos[] = {
      {EtqColuna, "Qtde de Colunas por página", &colunas, 0},
      {EtqAltura, "Altura da Etiqueta", &altura, 0},
      {EtqComprimento, "Comprimento da Etiqueta", &comprimento, 0},
      {EtqDistLat, "Distância entre as Etiquetas", &distLat, 0},
      {EtqDistAlt, "Distância Entre as linhas", &distAlt, 0},
      {EtqTopo, "Margem Superior Primeira Etiqueta", &topo, 0},
      {EtqMargem, "Margem Esquerda", &margem, 0},
      {EtqAlturaPapel, "Altura da Página em (mm)", &c.AlturaPapel, 4},
      {EtqLarguraPapel, "Largura da Página em (mm)", &c.LarguraPapel, 4}};
  for (const auto& [campo, nome, valor, casas] : campos) {
    const QString texto = campo->text().trimmed();
    const NumeroDigitado n = LeNumeroDigitado(texto.isEmpty() ? QStringLiteral("0") : texto, {casas, 99999, false});
    if (!n.Valido) {
      MostraMensagem(TextoNumeroRecusado(SessaoDoPrograma().Apelido(), QString::fromUtf8(nome), n),
                     QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
      campo->setFocus();
      return false;
    }
    *valor = n.Valor;
  }
  c.Colunas = int(colunas);
  c.Altura = int(altura);
  c.Comprimento = int(comprimento);
  c.DistLat = int(distLat);
  c.DistAlt = int(distAlt);
  c.Topo = int(topo);
  c.Margem = int(margem);
  QApplication::setOverrideCursor(Qt::WaitCursor);
  GravaConfigEtiqueta(c, TabelaConfigMaquina, EscolheConexao(&KvDb->Local, &KvDb->Rede));
  QApplication::restoreOverrideCursor();
  return true;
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
  if (ChaveHalvani.isEmpty() && KvDb) {
    const QString tmp = NomeBancoPrograma() + QStringLiteral("tmp");
    if (KvDb->Tmp.Database() != tmp) {
      KvDb->Tmp.Disconnect();
      KvDb->Tmp.SetDatabase(tmp);
    }
  }
  // The cursor back to the default and the schema module's shared product dataset
  // closed, whatever tool ran.
  Screen->SetCursor(crDefault);
  if (GenericoDb) GenericoDb->EstoqueFree.Close();
}

void TAutoria::FormShow(QObject*) {
  if (PnPapiro->isVisible()) FocaCampo(SigaProverbios, QStringLiteral("N"));
}

void TAutoria::KeyPress(QObject*, QChar& Key) {
  ReiniciaTempoFilme();
  const QWidget* foco = QApplication::focusWidget();
  // The period: Enter in "Início" goes to "Fim", in "Fim" runs; Esc goes back.
  if (PnPeriodo->isVisible() && (Key == QChar(13) || Key == QChar(27))) {
    const bool enter = Key == QChar(13);
    Key = QChar();
    if (!enter) SaidaPeriodoClick(this);
    else if (foco == Inicio) Fim->setFocus();
    else SigaPeriodoClick(this);
    return;
  }
  // The exchange's list: Enter runs its operation, Esc goes back.
  if (PnFilial->isVisible() && !modo_.isEmpty() && (Key == QChar(13) || Key == QChar(27))) {
    const bool enter = Key == QChar(13);
    Key = QChar();
    if (!enter) SaidaPeriodoClick(this);
    else if (escolhaSiga_) escolhaSiga_();
    return;
  }
  // Enter on an exchange button presses it.
  if (Key == QChar(13) && foco && PgAntena->isAncestorOf(foco) && !PgWinchester->isAncestorOf(foco))
    if (auto* b = qobject_cast<QAbstractButton*>(const_cast<QWidget*>(foco))) {
      Key = QChar();
      b->click();
      return;
    }
  // Enter in the capture page's entries is theirs.
  if (Key == QChar(13) && foco && PgWinchester->isAncestorOf(foco)) return;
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

namespace {

namespace troca = kv::intercambio;

QString pastaInternet(const char* Sub) {
  const QString p = QDir(kv::pastaPrograma()).filePath(QStringLiteral("internet/") + QLatin1String(Sub));
  QDir().mkpath(p);
  return p + u'/';  // the transfers join folder and name as they stand
}

// A period's date as its field shows it (its blanks kept), read as the check
// reads it: a two-digit year is 20yy.
QDate dataDigitada(const QLineEdit* Campo) { return DataDigitadaDiaMesAno(Campo->displayText()); }

void avisoAntena(const QString& Texto, const QString& Tipo) {
  MostraMensagem(Texto, QStringLiteral("Atenção"), Tipo == u"AVISO" ? QStringLiteral("ERRO") : Tipo, 0,
                 Tipo == u"OK" ? clGreen : (Tipo == u"AVISO" ? clYellow : clRed), 0, 0);
}

// An empty marker file (one line break) in the received folder.
void marcaRecebido(const QString& Nome) {
  QFile f(QDir(pastaInternet("recebido")).filePath(Nome + QStringLiteral(".db")));
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate)) f.write("\n");
}

bool enviarVazio() {
  return MostraMensagem(QStringLiteral("Não existe Movimento no Arquivo de Vendas, Gostaria de Enviar o Arquivo para a "
                                       "Matriz em Branco?"),
                        QStringLiteral("Atenção"), QStringLiteral("?"), 0, clYellow, 0, 0) == u"SIM";
}

// Each workstation's work databases bear a number of its own.
int estacaoAntena() { return troca::EstacaoIntercambio(NumeroMaquina); }

QString textoErroAntena(const std::exception& e) {
  if (const auto* k = dynamic_cast<const EKvErro*>(&e)) return k->mensagem();
  return QString::fromUtf8(e.what());
}

}  // namespace

void TAutoria::BtAntena(const QString& Modo) {
  if (!troca::ConfiguracaoCompleta(EnderecoFTP, SenhaFTP, UsuarioFTP, FilialFTP, MatrizFTP)) {
    MostraMensagem(QString::fromUtf8(troca::kFaltaConfiguracao), QStringLiteral("Falta de Configuração"),
                   QStringLiteral("ERRO"), 0, clRed, 0, 0);
    return;
  }
  modo_ = Modo;
  MostraPeriodo();
}

void TAutoria::MostraPeriodo() {
  SetCaption(QStringLiteral("Defina o Período"));
  PnAntena->setVisible(false);
  PnFilial->setVisible(false);
  const QString hoje = RelogioDaLoja().date().toString(QStringLiteral("dd/MM/yyyy"));
  Inicio->setText(hoje);
  Fim->setText(hoje);
  mostraPainelAntena(PnPeriodo, Inicio);
}

void TAutoria::SaidaPeriodoClick(QObject*) {
  PnPeriodo->setVisible(false);
  PnFilial->setVisible(false);
  escolhaSiga_ = {};
  mostraPainelAntena(PnAntena, focoAntena());
}

QWidget* TAutoria::focoAntena() {
  if (PgAntena->isTabVisible(0)) return BtMatrizEnviarFilial;
  if (PgAntena->isTabVisible(1)) return BtFilialEnviarMatriz;
  return PgAntena;
}

void TAutoria::mostraPainelAntena(QWidget* Painel, QWidget* Foco) {
  Painel->setVisible(true);
  const QSize painel = Painel->sizeHint();
  setFixedSize(painel.width(), painel.height() + 20);
  SetPosition(poScreenCenter);
  Foco->setFocus();
}

void TAutoria::SigaPeriodoClick(QObject*) {
  // A date that is no date would select nothing and still end as a success:
  // told, with the focus on it, before anything runs.
  ValidaDataDigitada(SessaoDoPrograma().Apelido(), Inicio->displayText(), QStringLiteral("a data Início"), Inicio);
  ValidaDataDigitada(SessaoDoPrograma().Apelido(), Fim->displayText(), QStringLiteral("a data Fim"), Fim);
  PnPeriodo->setVisible(false);
  if (modo_ == u"FILIAL-ENVIAR-MATRIZ") FilialEnviarMatriz();
  else if (modo_ == u"MATRIZ-ENVIAR-FILIAL") EscolheArquivoMatriz();
  else if (modo_ == u"FILIAL-RECEBER-MATRIZ") FilialReceberMatriz();
  else if (modo_ == u"MATRIZ-RECEBER-FILIAL") EscolheFilial();
}

namespace {

void listaAntena(TAutoria* a, const QString& Legenda, const QStringList& Itens, const QStringList& Marcados) {
  preparaListaAutoria(a, Legenda, Itens, false, Marcados, 20, true);
}

QStringList marcadosAntena(const QListWidget* Lista) {
  QStringList r;
  for (int i = 0; i < Lista->count(); ++i)
    if (Lista->item(i)->checkState() == Qt::Checked) r << Lista->item(i)->text();
  return r;
}

}  // namespace

void TAutoria::EscolheArquivoMatriz() {
  escolhaSiga_ = [this] { MatrizEnviarFilial(); };
  listaAntena(this, QStringLiteral("Escolha os Arquivos"), troca::ItensMatriz(), {QStringLiteral("Estoque")});
}

void TAutoria::EscolheFilial() {
  escolhaSiga_ = [this] { MatrizReceberFilial(); };
  QStringList empresas;
  TZQuery q(&KvDb->Rede);
  q.SQL.SetText(QStringLiteral("select distinct descricao from empresa order by descricao"));
  q.Open();
  for (q.First(); !q.Eof(); q.Next()) empresas << q.Fields(0)->AsString();
  QStringList filiais;
  for (const QString& e : empresas)
    if (e != MatrizFTP) filiais << e;
  if (filiais.isEmpty() && !empresas.isEmpty()) filiais << empresas.first();
  listaAntena(this, QStringLiteral("Escolha as Filiais"), filiais, filiais);
}

namespace {

// Each step's alert of a package being built, shown as it starts.
void alertaPassoAntena(const QString& Texto) {
  MostraAlerta(Texto);
  QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Builds a package under the alert and sends it to the FTP server; Feito runs
// between the two (the head office's log entry). Failures are told.
void enviaPacoteAntena(const QString& Alerta, const std::function<troca::Pacote(const QString& Pasta)>& Monta,
                       const std::function<void(const troca::Pacote&)>& Feito = {}) {
  const QString enviar = pastaInternet("enviar");
  try {
    MostraAlerta(Alerta);
    const troca::Pacote pacote = Monta(enviar);
    MostraAlerta(QString());
    if (pacote.Zip.isEmpty()) return;  // given up at the empty-movement question
    if (Feito) Feito(pacote);
    if (!EnviaFtpGeral(enviar, QStringLiteral("/"), QFileInfo(pacote.Zip).fileName(), EnderecoFTP, UsuarioFTP,
                       SenhaFTP))
      avisoAntena(QStringLiteral("Não foi possível enviar, verifique!"), QStringLiteral("ERRO"));
  } catch (const std::exception& e) {
    MostraAlerta(QString());
    avisoAntena(QStringLiteral("Não foi possível montar o pacote: ") + textoErroAntena(e), QStringLiteral("ERRO"));
  }
}

}  // namespace

void TAutoria::FilialEnviarMatriz() {
  const troca::Periodo p{dataDigitada(Inicio), dataDigitada(Fim)};
  enviaPacoteAntena(QStringLiteral("Criando Arquivos que serão Enviados para Matriz"), [&](const QString& Pasta) {
    return troca::MontaPacoteFilial(KvDb->Rede, estacaoAntena(), FilialFTP, p, RelogioDaLoja().date(), Pasta,
                                    enviarVazio, alertaPassoAntena);
  });
  Close();
}

void TAutoria::MatrizEnviarFilial() {
  const troca::Periodo p{dataDigitada(Inicio), dataDigitada(Fim)};
  const QStringList itens = marcadosAntena(BoxFilial);
  enviaPacoteAntena(
      QStringLiteral("Criando Arquivos que serão Enviados para Filiais"),
      [&](const QString& Pasta) {
        return troca::MontaPacoteMatriz(KvDb->Rede, estacaoAntena(), FilialFTP, itens, p, Pasta, enviarVazio,
                                        alertaPassoAntena);
      },
      [&](const troca::Pacote& Pacote) {
        GravaLog(QStringLiteral("Matriz Enviar"), QStringLiteral("Enviando Início=") + Inicio->text() +
                                                      QStringLiteral(" Fim=") + Fim->text() +
                                                      QStringLiteral(" Arquivos FTP ") + Pacote.Arquivos.join(QString()));
      });
  Close();
}

void TAutoria::FilialReceberMatriz() {
  const QString recebido = pastaInternet("recebido");
  const QString nome = troca::NomePacote(MatrizFTP);
  QFile::remove(QDir(recebido).filePath(nome));
  marcaRecebido(MatrizFTP);
  if (!RecebeFtpGeral(recebido, QStringLiteral("/"), nome, EnderecoFTP, UsuarioFTP, SenhaFTP, false)) {
    MostraAlerta(QStringLiteral("Operação abortada"), 5);
    Close();
    return;
  }
  try {
    MostraAlerta(QStringLiteral("Descompactando Arquivos Recebidos"));
    QStringList deixadas;
    const QStringList arquivos =
        troca::RecebePacoteMatriz(KvDb->Rede, estacaoAntena(), FilialFTP, QDir(recebido).filePath(nome), &deixadas);
    MostraAlerta(QString());
    for (const QString& d : deixadas) {
      GravaLog(QStringLiteral("Filial Receber"), d);
      avisoAntena(d, QStringLiteral("AVISO"));
    }
    GravaLog(QStringLiteral("Filial Receber"), QStringLiteral("Filial Recebido FTP Início=") + Inicio->text() +
                                                   QStringLiteral(" Fim=") + Fim->text() +
                                                   QStringLiteral(" Arquivos=") + arquivos.join(QString()));
    avisoAntena(QStringLiteral("Sucesso na Recepção dos Arquivos Vindo da Matriz !!!"), QStringLiteral("OK"));
    marcaRecebido(QStringLiteral("Sucesso"));
  } catch (const std::exception& e) {
    MostraAlerta(QString());
    avisoAntena(textoErroAntena(e), QStringLiteral("ERRO"));
  }
  Close();
}

void TAutoria::MatrizReceberFilial() {
  const QStringList filiais = marcadosAntena(BoxFilial);
  if (filiais.isEmpty()) {
    avisoAntena(QStringLiteral("Você não definiu a Empresa que vai receber os Dados Verifique."),
                QStringLiteral("ERRO"));
    Close();
    return;
  }
  marcaRecebido(QStringLiteral("Control"));
  const troca::Periodo p{dataDigitada(Inicio), dataDigitada(Fim)};
  QElapsedTimer relogio;
  relogio.start();
  troca::AcompanhaIntercambio acompanha;
  acompanha.Alerta = [](const QString& Texto) {
    MostraAlerta(Texto);
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  };
  const QStringList feitas = troca::RecebeFiliais(
      KvDb->Rede, estacaoAntena(), filiais, p, RelogioDaLoja().date(), pastaInternet("recebido"),
      [](const QString& Pasta, const QString& Arquivo) {
        // A package is data, read by column name: not one of the update
        // server's files to be checked against the known ones.
        return RecebeFtpGeral(Pasta, QStringLiteral("/"), Arquivo, EnderecoFTP, UsuarioFTP, SenhaFTP, false);
      },
      [](const QString& Texto, const QString& Tipo) {
        MostraAlerta(QString());
        avisoAntena(Texto, Tipo);
      },
      [](const QStringList& Codigos, const QString& Empresa) {
        return RecontaProdutos(SessaoDoPrograma(), Codigos, Empresa);
      },
      acompanha);
  MostraAlerta(QString());
  const qint64 s = relogio.elapsed() / 1000;
  const QString duracao = QStringLiteral("%1:%2:%3")
                              .arg(s / 3600, 2, 10, QLatin1Char('0'))
                              .arg(s / 60 % 60, 2, 10, QLatin1Char('0'))
                              .arg(s % 60, 2, 10, QLatin1Char('0'));
  // A branch whose package was not found or not incorporated (each told
  // above) leaves the capture short: it is named again, never told a success.
  QStringList faltam;
  for (const QString& f : filiais)
    if (!feitas.contains(f)) faltam << f;
  if (faltam.isEmpty())
    avisoAntena(QStringLiteral("Captura Internet concluída com Sucesso Duracao = ") + duracao + QStringLiteral(" !!!"),
                QStringLiteral("OK"));
  else
    avisoAntena(QStringLiteral("Captura Internet concluída sem os dados de [ ") + faltam.join(QStringLiteral(", ")) +
                    QStringLiteral(" ] (veja os avisos de cada uma) Duracao = ") + duracao + QStringLiteral(" !!!"),
                QStringLiteral("ERRO"));
  // The branches' movements are in, the products they moved recounted.
  resultado_ = true;
  Close();
}

namespace {

// The success marker a branch's receiving leaves ("Sucesso.db"), found whatever
// the case of its name.
QString marcaSucesso(const char* Pasta) { return CaminhoSistema(pastaInternet(Pasta) + QStringLiteral("sucesso.db")); }

}  // namespace

bool AbreTrocaDeDados(const QString& Modo) {
  const bool filial = Modo == u"FILIAL";
  if (filial)
    for (const char* pasta : {"enviar", "recebido"}) QFile::remove(marcaSucesso(pasta));
  auto* janela = new TAutoria();
  const bool resultado = janela->MostraAntena(Modo);
  if (filial && QFileInfo(marcaSucesso("recebido")).isFile() && ConfigLocalAtiva(QStringLiteral("zerarestoque"))) {
    // The branch's company's stock rows came from the head office: this
    // workstation's option starts their balances from zero.
    MostraAlerta(QStringLiteral("Zerando Saldo de Arquivo de Estoque"));
    try {
      troca::ZeraSaldosEstoque(KvDb->Rede, FilialFTP);
    } catch (...) {
      MostraAlerta(QString());
      throw;
    }
    MostraAlerta(QString());
  } else if (Modo == u"MATRIZ" && resultado) {
    // Each branch's incorporation recounted the products its package moved, in
    // every company whose stock they moved; the transfer's folders leave the
    // program folder current again.
    QDir::setCurrent(kv::pastaPrograma());
  }
  return resultado;
}

void AbreCreditos() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  auto* janela = new TAutoria();
  QApplication::restoreOverrideCursor();
  janela->Lob();
}
