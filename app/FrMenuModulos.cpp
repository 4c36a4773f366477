#include "app/FrMenuModulos.h"

#include <QApplication>
#include <memory>

#include "app/CadastroVendedor.h"
#include "app/FrMenuBotoesRegras.h"
#include "app/FrMenuCobranca.h"
#include "app/FrMenuModulosRegras.h"
#include "app/FrMenuProducao.h"
#include "app/FrMenuRelato.h"
#include "app/FrMenuTabelas.h"
#include "app/FrMenuTorpedo.h"
#include "app/FrMenuUtil.h"
#include "app/FrMenuVeltrane.h"
#include "app/FrameTransparent.h"
#include "app/Menu.h"
#include "app/core/FrmVariaveis.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "common/gui/Web.h"
#include "customers/gui/KvPesquisa.h"
#include "customers/gui/Telefone.h"
#include "stock/gui/EstEntrega.h"
#include "customers/gui/EtiquetaTela.h"
#include "maintenance/gui/Autor.h"
#include "maintenance/gui/KvTelefone.h"
#include "maintenance/gui/Teacher.h"
#include "organizer/gui/OvGestaoAtividade.h"
#include "tables/gui/Tabelas.h"

AmpulhetaMenu::AmpulhetaMenu() { Screen->SetCursor(crHourGlass); }
AmpulhetaMenu::~AmpulhetaMenu() { Screen->SetCursor(crDefault); }

void MontaFrameModulo(QWidget* Frame, const QString& Menu, const QList<BotaoMenu>& Botoes,
                      const QStringList& Proprios) {
  const QString sistema = SistemaDoMenu(Menu, ModuloEmExecucao());
  if (!sistema.isEmpty() && SistemaEmExecucao() != sistema) DefineSistemaEmExecucao(sistema);
  PreparaBotoesMenu(Frame, Botoes, 80, QStringLiteral("80"), Proprios);
  Frame->adjustSize();
  Frame->move(LarguraMenu + 30, 80);
  Frame->setVisible(true);
}

void InstalaTabelasMenu(const QList<TabelaMenu>& Tabelas) {
  for (const TabelaMenu& t : Tabelas)
    DefineAberturaMenu(t.Botao, [t] {
      const AmpulhetaMenu ampulheta;
      if (!t.Aberta.isEmpty() && FormularioAbertoTitulo(t.Aberta, wsNormal, false, QString())) return;
      (new TTabelasAdmin())->Editar(t.Abridor, t.Modo);
    });
}

TForm* FormPrincipal() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* m = qobject_cast<TMenuPrincipal*>(w)) return m;
  return nullptr;
}

void InstalaMenusModulos() {
  InstalaMenuTabelas();
  InstalaMenuProducao();
  InstalaMenuUtil();
  InstalaMenuCobranca();
  InstalaMenuRelato();
  InstalaMenuVeltrane();
  InstalaMenuTorpedo();
  InstalaCadastroVendedor();
  DefineAberturaMenu(QStringLiteral("ImMenuDireitoAutoral"), [] { AbreCreditos(); });
  DefineConfiguracaoEtiqueta([] { AbreConfiguracaoMalaDireta(); });
  DefineAberturaMenu(QStringLiteral("ImMenuTelefone"), [] { AbreTelefonesKelvor(); });
  DefineAberturaMenu(QStringLiteral("ImMenuMestre"), [] { AbreCurso(); });
  // A named training video (the help menu's, a finished download) plays in it too.
  InstalaCurso();
  DefineAberturaMenu(QStringLiteral("ImMenuAgendaTelefone"), [] { AbreAgendaTelefone(); });
  // The browser's tabs keep their addresses from one opening to the next for the run.
  DefineAberturaMenu(QStringLiteral("ImMenuInternet"), [enderecos = std::make_shared<EnderecosNavegador>()] {
    const AmpulhetaMenu ampulheta;
    AbreWebKelvor(*enderecos);
  });
  DefineAberturaPesquisaSatisfacao([] { AbrePesquisaSatisfacao(); });
  DefineAberturaAgendaOrganizador([] { AbreAgendaTelefone(); });
}
