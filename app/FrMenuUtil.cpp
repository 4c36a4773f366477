#include "app/FrMenuUtil.h"

#include <QFileInfo>
#include <QPainter>

#include "app/ConfiguracaoGlobal.h"
#include "app/FrMenuModulos.h"
#include "app/FrMenuModulosRegras.h"
#include "app/FrSenhaEnRegras.h"
#include "app/Menu.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/UntFuncoesSql_ServidorLocal.h"
#include "maintenance/gui/Autor.h"
#include "maintenance/gui/BackScp.h"
#include "maintenance/gui/BackZip.h"
#include "maintenance/gui/CadLog.h"
#include "maintenance/gui/Morto.h"
#include "maintenance/gui/UtilSql.h"
#include "platform/KvArquivos.h"
#include "platform/KvProcessos.h"
#include "platform/gui/KvControles.h"
#include "platform/gui/KvImageGen.h"
#include "tables/gui/Tabelas.h"

namespace {

// The face of a workstation button: its picture ("\bmp\botaoN.bmp", else
// "\bmp\foto.bmp") on 80 pixels, with the caption written over it when it has one.
QPixmap faceMaquina(int Numero, const QString& Legenda, const QColor& Fundo) {
  QPixmap p(80, 80);
  p.fill(Fundo);
  QPainter g(&p);
  QString arquivo = CaminhoPrograma(QStringLiteral("\\bmp\\botao%1.bmp").arg(Numero));
  if (!QFileInfo::exists(arquivo)) arquivo = CaminhoPrograma(QStringLiteral("\\bmp\\foto.bmp"));
  const QImage figura(arquivo);
  if (!figura.isNull()) g.drawImage(QRect(0, 0, 80, 80), figura);
  g.setPen(QColor(0x57, 0x57, 0x57));
  g.drawRect(0, 0, 79, 79);
  if (!Legenda.isEmpty()) {
    QFont f = g.font();
    f.setPointSize(8);
    f.setBold(true);
    g.setFont(f);
    g.setPen(Qt::black);
    g.drawText(QRect(0, 0, 80, 80), Qt::AlignCenter, Legenda);
  }
  return p;
}

}  // namespace

TFrameMenuUtil::TFrameMenuUtil(QWidget* owner) : TFrameTransparent(owner) {
  setupUi(this);
  setObjectName(QStringLiteral("FrameMenuUtil"));
  setVisible(false);
}

void TFrameMenuUtil::MontaMenu() {
  MontaFrameModulo(this, QStringLiteral("Utilitários"), BotoesMenuUtil(ModuloEmExecucao(), !ChaveHalvani.isEmpty()));
  const QList<BotaoMaquina> botoes = BotoesDaMaquina();
  Comandos.clear();
  for (int i = 0; i < botoes.size(); ++i) {
    auto* botao = findChild<TImageGen*>(QStringLiteral("BtMenuBotao%1").arg(i + 1));
    Comandos << botoes[i].Comando;
    botao->setToolTip(botoes[i].Dica);
    botao->setProperty("Caption", botoes[i].Legenda);
    botao->Picture1 = faceMaquina(i + 1, botoes[i].Legenda, QColor(0xf4, 0xf4, 0xf4));
    botao->Picture2 = faceMaquina(i + 1, botoes[i].Legenda, QColor(0xff, 0xe8, 0x9c));
    botao->Atualiza();
    kv::Eventos(botao)->OnClick = [this, i](QObject*) {
      QString programa;
      QStringList argumentos;
      if (!SeparaComando(Comandos.value(i), &programa, &argumentos)) return;
      const AmpulhetaMenu ampulheta;
      kv::IniciaProcesso(programa, argumentos);
    };
  }
  adjustSize();
}

void InstalaMenuUtil() {
  TMenuPrincipal::DefineFrameModulo(QStringLiteral("Utilitários"), [](QWidget* Principal) {
    auto* f = new TFrameMenuUtil(Principal);
    f->MontaMenu();
    return f;
  });
  DefineAberturaMenu(QStringLiteral("Config"), [] { AbreConfiguracaoGlobal(); });
  // The backup and the restore: the main form steps aside while the window works.
  // The method is the network's (tipobackup), but some modules always take the scripts.
  for (const auto& [botao, tipo] : {std::pair{"BtBackup", 1}, std::pair{"BtRestaura", 2}})
    DefineAberturaMenu(QLatin1String(botao), [tipo] {
      TForm* principal = FormPrincipal();
      if (principal) principal->SetWindowState(wsMinimized);
      if (TipoBackupMenu(ModuloEmExecucao(), TipoBackup == u"zip") == u"zip") AbreBackupArq(tipo, kv::pastaPrograma());
      else
        AbreBackupScript(tipo, kv::pastaPrograma());
      if (principal) principal->SetWindowState(wsMaximized);
    });
  DefineRecargaAposRestauracao(RecarregaEstadoDoLogin);
  DefineAberturaMenu(QStringLiteral("Arquivar"), [] { AbreArquivoMorto(false); });
  DefineAberturaMenu(QStringLiteral("Ativar"), [] { AbreArquivoMorto(true); });
  DefineAberturaMenu(QStringLiteral("Log"), [] { AbreLogAtividades(); });
  DefineAberturaMenu(QStringLiteral("Ftp"), [] { AbreTrocaDeDados(QStringLiteral("MATRIZ")); });
  DefineAberturaMenu(QStringLiteral("ImportarTxt"), [] { AbreImportacaoTxt(); });
  DefineAberturaMenu(QStringLiteral("CapturarEmpresa"), [] { AbreCapturaEmpresa(); });
  DefineAberturaMenu(QStringLiteral("ComandoSql"), [] { AbreConsoleSql(); });
  DefineAberturaMenu(QStringLiteral("Rede"),
                     [] { AbreConfiguracaoMySql(SessaoDoPrograma().Apelido(), QStringLiteral("EDICAO")); });
  InstalaTabelasMenu({{"BtUsuario", "EditarUsuarios", "", ""}, {"BtSysMsg", "EditarSysInt", "Mensagens do sistema", ""}});
}
