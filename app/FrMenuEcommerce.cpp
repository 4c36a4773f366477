#include "app/FrMenuEcommerce.h"

#include "app/FrMenuEcommerceRegras.h"
#include "app/FrMenuModulos.h"
#include "app/Menu.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Recibos.h"
#include "common/core/UntFuncoesGenericas_Arquivos.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvArquivos.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvImageGen.h"
#include "products/EstLojaRegras.h"

TFrameMenuEcommerce::TFrameMenuEcommerce(QWidget* owner) : TFrameTransparent(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("FrameMenuEcommerce"));
  setVisible(false);
  EsperaLoja.OnTimer = [this](QObject* s) { EsperaLojaTimer(s); };
}

void TFrameMenuEcommerce::MontaMenu() {
  MontaFrameModulo(this, QStringLiteral("E-commerce"), BotoesMenuEcommerce(), {QStringLiteral("BtConfig")});
  kv::Eventos(BtConfig)->OnClick = [this](QObject* s) { BtConfigClick(s); };
}

void TFrameMenuEcommerce::BtConfigClick(QObject*) {
  if (EsperaLoja.Enabled()) return;
  const ProgramaExterno loja = ProgramaExternoConfigurado(QStringLiteral("LOJAKELVOR"));
  // A missing store program is fetched from the update server and unpacked.
  const AvisoEcommerce aviso = ConfereEcommerce(
      ApelidoLogado, !ChaveHalvani.isEmpty(),
      [] { return PreparaProgramaExterno(ApelidoLogado, QStringLiteral("LOJAKELVOR")); }, EmpresaAtual);
  if (!aviso.Texto.isEmpty()) {
    MostraMensagem(aviso.Texto, aviso.Titulo, aviso.Tipo, 0, clRed, 0, 0);
    return;
  }
  const QString recno =
      PegaValorSql(QStringLiteral("select recno from empresa where descricao=") + EntreAspas(EmpresaAtual), &KvDb->Rede);
  Screen->SetCursor(crHourGlass);
  // The store program finds its files beside it: it starts in the program folder.
  MudaPasta(kv::pastaPrograma());
  if (!ExecutaPrograma(ApelidoLogado, loja.Programa, ArgumentosLojaKelvor(recno, loja.Servidor))) {
    Screen->SetCursor(crDefault);
    return;
  }
  programa_ = loja.Programa;
  if (TForm* principal = FormPrincipal()) principal->SetWindowState(wsMinimized);
  EsperaLoja.SetEnabled(true);
}

void TFrameMenuEcommerce::EsperaLojaTimer(QObject*) {
  if (ProgramaAtivo(programa_)) return;
  EsperaLoja.SetEnabled(false);
  if (TForm* principal = FormPrincipal()) principal->SetWindowState(wsMaximized);
  Screen->SetCursor(crDefault);
}

void InstalaMenuEcommerce() {
  TMenuPrincipal::DefineFrameModulo(QStringLiteral("E-commerce"), [](QWidget* Principal) {
    auto* f = new TFrameMenuEcommerce(Principal);
    f->MontaMenu();
    return f;
  });
}
