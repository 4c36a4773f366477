/*
 * Sets up the main form and takes the start-up to the login's place. Each show refreshes the
 * gradient, logo and version line, while the splash, maintenance and AbreEntrada steps belong to
 * the first show alone. AbreEntrada just records that this point was reached.
 */
#include "app/MenuPrincipal.h"

#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

#include "app/Partida.h"
#include "app/core/FrmVariaveis.h"
#include "common/gui/KvTema.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/ManutencaoInicial.h"

TMenuPrincipal::TMenuPrincipal(QWidget* owner) : TForm(owner, QStringLiteral("MenuPrincipal")) {
  setupUi(this);
  DefinePrincipal();
  OnShow = [this](QObject* s) { FormShow(s); };
  FormCreate(this);
}

void TMenuPrincipal::FormCreate(QObject*) {
  AjustaResolucao(this);
  // The main form takes the whole screen.
  if (QScreen* tela = QGuiApplication::primaryScreen()) setGeometry(tela->availableGeometry());
  // The geometry is set before maximizing, so the form already covers the screen's available area.
  SetWindowState(wsMaximized);
}

void TMenuPrincipal::FormShow(QObject*) {
  ImDegradee->setPixmap(Tema().DegradeePadrao);
  ImLogo->setPixmap(QPixmap::fromImage(Variaveis->LogoKelvorMenu.Picture()));
  LbVersao->setText(Variaveis->NomeModulo + QStringLiteral(" - Versão ") + VersaoSistema);
  if (mostrado_) return;
  // Raised before the maintenance, so a show arriving while it runs stops at the test above.
  mostrado_ = true;
  FechaAbertura();
  // The databases in step with this version; a workstation whose shop database
  // lacks its version row cannot go on.
  if (!ManutencaoInicial(VersaoSistema, TabelaConfigMaquina, Variaveis->NomeVariavelVersaoConfig,
                         QStringLiteral("configversao"), Variaveis->NomeVariavelVersaoRede, 400))
    KvDb->FecharModulo();
  AbreEntrada();
}

void TMenuPrincipal::AbreEntrada() { entradaAberta_ = true; }
