#include "db/gui/KvMySql.h"

#include <QPixmap>
#include <QPointer>
#include <QSignalBlocker>

#include "db/UntFuncoesSql_ServidorLocal.h"
#include "platform/KvArquivos.h"

namespace {
QString textoSimNao(bool sim) { return sim ? QStringLiteral("Sim") : QStringLiteral("Não"); }
bool leSim(const QComboBox* c) { return c->currentText() == QLatin1String("Sim"); }
}  // namespace

TConfiguracaoMySql::TConfiguracaoMySql(QWidget* owner) : TForm(owner, QStringLiteral("ConfiguracaoMySql")) {
  setupUi(this);
  SetPosition(poScreenCenter);
  SaidaRede->SetCancel(true);

  OnClose = [this](QObject* s, TCloseAction& a) { FormClose(s, a); };
  kv::Eventos(UsaRede)->OnChange = [this](QObject* s) { UsaRedeChange(s); };
  kv::Eventos(EsteMicroServidor)->OnChange = [this](QObject* s) { EsteMicroServidorChange(s); };
  GravarRede->OnClick = [this](QObject* s) { GravarRedeClick(s); };
  SaidaRede->OnClick = [this](QObject* s) { SaidaRedeClick(s); };
  FormCreate(this);
}

void TConfiguracaoMySql::FormCreate(QObject*) {
  GravarRede->setIcon(QPixmap(CaminhoPrograma(QStringLiteral("\\bmp\\gravar.bmp"))));
  SaidaRede->setIcon(QPixmap(CaminhoPrograma(QStringLiteral("\\bmp\\saida.bmp"))));
}

void TConfiguracaoMySql::ConfigMySql(const QString& Apelido, const QString& Modo) {
  apelido_ = Apelido;
  bool existe = false;
  estado_ = PreparaConfigMySql(&existe);
  NomeMicro->setText(estado_.nomeMicro);
  IpLocal->setText(estado_.ipLocal);
  aplica(estado_);
  LogoSql->setPixmap(QPixmap(CaminhoPrograma(QStringLiteral("\\bmp\\lgreg.bmp"))));
  SetBorderStyle(bsDialog);
  SetCaption(QStringLiteral("Configuração de Localização dos Dados"));
  if (MostraConfigMySql(Modo, existe)) ShowModal();
  else ConectaConfigMySql(apelido_);
}

QString TConfiguracaoMySql::InstalarMySql5(TKvDb* Modulo, bool Forca) { return ::InstalarMySql5(Modulo, Forca); }

void TConfiguracaoMySql::aplica(const EstadoConfigMySql& e) {
  {
    const QSignalBlocker a(UsaRede), b(EsteMicroServidor);
    UsaRede->setCurrentText(textoSimNao(e.usaRede));
    EsteMicroServidor->setCurrentText(textoSimNao(e.esteMicroServidor));
  }
  LbEsteMicroServidor->setVisible(e.mostraEsteMicroServidor);
  EsteMicroServidor->setVisible(e.mostraEsteMicroServidor);
  LbEnderecoIp->setVisible(e.mostraEnderecoIp);
  IpServidor->setVisible(e.mostraEnderecoIp);
  if (e.foco == EstadoConfigMySql::Foco::EsteMicroServidor) EsteMicroServidor->setFocus();
  else if (e.foco == EstadoConfigMySql::Foco::IpServidor) IpServidor->setFocus();
}

void TConfiguracaoMySql::FormClose(QObject*, TCloseAction& Action) { Action = caFree; }

void TConfiguracaoMySql::UsaRedeChange(QObject*) {
  estado_ = UsaRedeMudou(estado_, leSim(UsaRede));
  aplica(estado_);
}

void TConfiguracaoMySql::EsteMicroServidorChange(QObject*) {
  estado_ = EsteMicroServidorMudou(estado_, leSim(EsteMicroServidor));
  aplica(estado_);
}

void TConfiguracaoMySql::GravarRedeClick(QObject*) {
  DadosConfigMySql d;
  d.usaRede = leSim(UsaRede);
  d.esteMicroServidor = leSim(EsteMicroServidor);
  d.ipServidorVisivel = kv::Visivel(IpServidor);
  d.ipServidor = IpServidor->text();
  d.ipLocal = IpLocal->text();
  // The typed text itself: the shown text of a password field is the echo.
  d.login = loginBd->text();
  d.senha = SenhaBD->text();
  switch (GravaConfigMySql(apelido_, d)) {
    case DesfechoConfigMySql::Fechar:
      Close();
      break;
    case DesfechoConfigMySql::FocaIpServidor:
      IpServidor->setFocus();
      break;
    case DesfechoConfigMySql::FocaLogin:
      loginBd->setFocus();
      break;
    case DesfechoConfigMySql::FocaSenha:
      SenhaBD->setFocus();
      break;
  }
}

void TConfiguracaoMySql::SaidaRedeClick(QObject*) { Close(); }

void InstalaConfiguracaoMySql() {
  DefineAberturaConfiguracaoMySql([](const QString& Apelido, const QString& Modo) {
    QPointer<TConfiguracaoMySql> f = new TConfiguracaoMySql(nullptr);
    // A dialog that was not shown (or whose handler ended early) is freed here.
    struct Libera {
      QPointer<TConfiguracaoMySql>& f;
      ~Libera() {
        if (f && !f->Liberado()) f->Release();
      }
    } libera{f};
    f->ConfigMySql(Apelido, Modo);
  });
}
