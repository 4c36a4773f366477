#include "app/FrSubMenu.h"

#include <QScreen>

#include "app/FrMenuBotoesRegras.h"
#include "app/FrmVariaveisRotinas.h"
#include "app/core/FrmVariaveis.h"
#include "common/gui/Calculo.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "platform/gui/KvControles.h"

TFrameSubMenu::TFrameSubMenu(QWidget* owner) : TFrameTransparent(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("FrameSubMenu"));
  kv::Eventos(ImMenuSaida)->OnClick = [this](QObject* s) { ImMenuSaidaClick(s); };
  kv::Eventos(ImMenuHelp)->OnClick = [](QObject*) { ChamaAjuda(QStringLiteral("COMOUSAR"), QString()); };
  kv::Eventos(ImMenuCalculadora)->OnClick = [](QObject*) { AbreCalculadora(QStringLiteral("M")); };
  setVisible(false);
}

void TFrameSubMenu::MontaMenu() {
  const QString modulo = ModuloEmExecucao();
  if (modulo == u"KELVOR HALVANI CALIMO") ChaveModulo = QStringLiteral("sardeno");
  if (modulo == u"DIZIDORIRO" || modulo == u"KELVOR HALVANI PET") DefineSistemaEmExecucao(QStringLiteral("Pet"));
  PreparaBotoesMenu(this, BotoesSubMenu(), 61, QStringLiteral("80"),
                    {QStringLiteral("ImMenuSaida"), QStringLiteral("ImMenuHelp"), QStringLiteral("ImMenuCalculadora")});
  adjustSize();
  Posiciona(nullptr);
  setVisible(true);
}

void TFrameSubMenu::Posiciona(const QWidget* Modulo) {
  const int alturaTela = parentWidget() ? parentWidget()->height() : 768;
  const int fundo = Modulo && !Modulo->isHidden() ? Modulo->geometry().bottom() + 1 : 0;
  move(LarguraMenu + 14, TopoSubMenu(alturaTela, ModuloEmExecucao() == u"SINDICATO", fundo));
}

void TFrameSubMenu::ImMenuSaidaClick(QObject*) {
  const QString modulo = ModuloEmExecucao();
  if (modulo == u"PRODUCAO" || modulo == u"KELVOR HALVANI PRODUCAO")
    DefineSistemaEmExecucao(QStringLiteral("Producao"));
  if (OnTrocaUsuario) OnTrocaUsuario();
}
