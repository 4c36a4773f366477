#include "app/ServicosPartida.h"

#include <QDate>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <memory>
#include <optional>

#include "app/FrmVariaveisConfiguracao.h"
#include "app/FrmVariaveisImagens.h"
#include "app/FrmVariaveisRotinas.h"
#include "app/KvMaquina.h"
#include "app/Partida.h"
#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/KvTimer.h"
#include "common/SessaoPrograma.h"
#include "common/UntFuncoesGenericas_Atualizacao.h"
#include "common/UntFuncoesGenericas_Pacotes.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "maintenance/gui/BackScp.h"
#include "maintenance/gui/BackZip.h"
#include "common/gui/KvTempoTela.h"
#include "common/gui/KvTransfer.h"
#include "db/EstruturaTabelas.h"
#include "db/GenericoDb.h"
#include "db/KvConnect.h"
#include "db/TravaEstacao.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "db/UntFuncoesSql.h"
#include "fiscal/nfce/UntFuncoesNFCe.h"
#include "fiscal/nfce/UntFuncoesNFCe_Interno.h"
#include "maintenance/gui/Filme.h"
#include "organizer/gui/KvAtividade.h"
#include "organizer/gui/KvPonto.h"
#include "organizer/gui/KvMegafone.h"
#include "organizer/gui/OvMenuOrvanta.h"
#include "organizer/gui/QsDisplay.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "organizer/gui/QsUsuario.h"
#include "app/FrMenuModulos.h"
#include "app/FrameTransparent.h"
#include "common/UntFuncoesGenericas_Organizador.h"
#include "platform/KvArquivos.h"
#include "platform/KvTimer.h"
#include "platform/KvTransferencia.h"
#include "stock/UntFuncoesEstoque.h"

bool BaixaTabelaIBPTax(const QString& Pasta, const QString& Caminho, const QString& Arquivo,
                       const LimitesIBPTax& Limites) {
  if (!DownloadsLigados() || Arquivo.contains(u'/') || Arquivo.contains(u'\\')) return false;
  const QString destino = QDir(Pasta).filePath(Arquivo);
  // A leftover of an earlier try is not this download.
  QFile::remove(destino);
  kv::ServidorArquivos servidor = ServidorAtualizacao().Servidor;
  servidor.tempoConexaoMs = Limites.ConexaoMs;
  // Past its size or its time the transfer stops and its temporary file goes.
  QString alemDoLimite;
  QElapsedTimer relogio;
  relogio.start();
  const auto limites = [&](qint64 Feitos, qint64 Total) {
    if (Feitos > Limites.Bytes || Total > Limites.Bytes)
      alemDoLimite = QStringLiteral("Tabela IBPTax recusada, maior que %1 bytes: ").arg(Limites.Bytes) + Caminho;
    else if ((Limites.Decorrido ? Limites.Decorrido() : relogio.elapsed()) > qint64(Limites.Segundos) * 1000)
      alemDoLimite = QStringLiteral("Tabela IBPTax recusada, não veio em %1 segundos: ").arg(Limites.Segundos) + Caminho;
    return alemDoLimite.isEmpty();
  };
  try {
    return kv::BaixaArquivoRemoto(servidor, Caminho, destino, limites, [&Caminho](const QString& Temporario) {
      // Only a file that reads as a table with its validity takes the name.
      nfce::LeitorIBPTax tabela;
      const bool valida = tabela.Abre(Temporario) && !tabela.Registros.isEmpty() &&
                          QDate::fromString(tabela.VigenciaFim, QStringLiteral("dd/MM/yyyy")).isValid();
      if (!valida)
        GravaLog(QStringLiteral("Download"), QStringLiteral("Tabela IBPTax recusada, não é uma tabela válida: ") + Caminho);
      return valida;
    });
  } catch (const kv::ETransferencia& e) {
    GravaLog(QStringLiteral("Download"), alemDoLimite.isEmpty() ? e.mensagem() : alemDoLimite);
    return false;
  }
}

void InstalaServicosPartida(TGenericoDb& Modulo) {
  // The program's own values, read each time the module asks.
  Modulo.CatalogoOpcoesRede = [] { return Variaveis ? Variaveis->ConfigBase : QStringList(); };
  Modulo.CatalogoOpcoesEstacao = [] { return Variaveis ? Variaveis->ConfigBaseLocal : QStringList(); };
  Modulo.NumeroDaEstacao = [] { return NumeroDestaEstacao(); };
  // The open tables of the cloud mode, for the company logged in at the call.
  Modulo.AtualizaMesas = [] {
    if (KvDb) ::AtualizaMesas(&KvDb->Rede, EmpresaLogada);
  };
  Modulo.ValidaEmissaoFiscal = [] { ValidaEmissaoFiscal(QString(), QString()); };
  Modulo.PreencheCest = [] { PreencheCest(SessaoDoPrograma(), QString(), QString()); };
  // A seed script of the update server the schema needs, fetched silently into
  // the program folder; nothing while downloads are off. It is run as SQL: kept
  // and run only when its hash is on the released list.
  Modulo.BaixaArquivoFaltante = [](const QString& Caminho, const QString& Arquivo) {
    return BaixaArquivoFaltante(kv::pastaPrograma() + u'/', Caminho, Arquivo, QStringLiteral("S"), QStringLiteral("N"),
                                false, UsoBaixado::Codigo);
  };
  Modulo.LiberaScriptSemente = [](const QByteArray& Conteudo, const QString& Arquivo) {
    return LiberaCodigoLido(SessaoDoPrograma().Apelido(), Conteudo, Arquivo);
  };
  Modulo.LegendaAbertura = [](const QString& Legenda) { LegendaAbertura(Legenda); };
  // Offered when another program holds this folder's number: the number chosen
  // holds for this run only.
  DefineEscolhaMaquina([] {
    TFrmEscolherMaquina escolha;
    return escolha.Executar(NumeroMaquina, true);
  });
  // The packs come from the update server: without one the internet is not
  // tested; with one it is tested once for both.
  auto internet = std::make_shared<std::optional<bool>>();
  auto podeBaixar = [internet] {
    if (!DownloadsLigados()) return false;
    if (!internet->has_value()) *internet = TentaConexaoInternet(SessaoDoPrograma().Apelido());
    return internet->value();
  };
  Modulo.InstalaImagens = [podeBaixar] {
    if (podeBaixar()) InstalaImagens();
  };
  Modulo.BaixaModelosRelatorio = [podeBaixar] {
    if (podeBaixar()) BaixaModelosRelatorio();
  };
  BaixaArquivoIBPTax = [](const QString& Pasta, const QString& Caminho, const QString& Arquivo) {
    return BaixaTabelaIBPTax(Pasta, Caminho, Arquivo);
  };
}

void InstalaServicosSchemas() {
  // The schema check of the NFC-e installs the program's own package (and the
  // update server's, when there is one); the settings load runs the check.
  DefineInstalacaoSchemas([](QString* Aviso) { return InstalaSchemas(Aviso); });
  ServicosDaConfiguracao().VerificaSchemas = [] { VerificaSchemas(false); };
}

void InstalaServicosVariaveis(TKvTempo& Tempo) {
  InstalaServicosTempoTela(Tempo);
  Tempo.Servicos.ExibeFilme = ExibeFilmeOcioso;
  // The messenger: its alert pop-up, the user window after the login and the
  // sub-menu's button that brings it back, with its shortcuts to the organizer, the
  // quick form, the user's responsibilities and the personal summary.
  Tempo.Servicos.FechaAlertaMensageiro = FechaAlertaQuastro;
  DefineAlertaMensageiro(MostraAlertaQuastro);
  // The main window and the assistant's, which the whole-screen windows below
  // set aside and give back.
  DefineJanelasDoPrograma({[] { return FormPrincipal(); }, []() -> TForm* { return UsuarioQuastroAberto(); }});
  DefineAtivaAssistente([] {
    AtalhosQuastro a;
    a.AtividadeRapida = AbreAtividadeRapida;
    a.Responsabilidades = AbreMinhasResponsabilidades;
    a.Organizador = AbreOrganizadorDoUsuario;
    a.ResumoPessoal = [] { (new TOrvantaOrganizerGestaoResumoPessoal)->Show(); };
    AbreUsuarioQuastro(a);
  });
  DefineAberturaMenu(QStringLiteral("ImMenuQuastro"), [] { RestauraUsuarioQuastro(); });
  // The time clock: the main window steps aside while it is open, however it closes.
  DefineAberturaMenu(QStringLiteral("ImMenuPonto"), [] {
    struct Principal {
      TForm* f = FormPrincipal();
      Principal() {
        if (f) f->SetWindowState(wsMinimized);
      }
      ~Principal() {
        if (f) f->SetWindowState(wsMaximized);
      }
    } principal;
    AbrePontoEletronico();
  });
  // The backup window of the kind and method: the data files' zips or the scripts.
  Tempo.Servicos.BackupGenerico = [](bool Zip, int Tipo, const QString& Pasta) {
    Zip ? AbreBackupArq(Tipo, Pasta) : AbreBackupScript(Tipo, Pasta);
  };
  Tempo.Servicos.LeConfiguracao = [] {
    ConfiguracaoTempo c;
    c.BackupProgramado = BackupProgramado;
    c.UltimoBackup = UltimoBackup;
    c.MicroBackupRede = microbackuprede;
    c.BackupZip = TipoBackup == u"zip";
    c.EmitirNfceFinalVenda = emitirnfcefinalvenda;
    return c;
  };

  // The settings loaders switch the timers and set the idle time.
  auto liga = [](TTimer* TKvTempo::*Timer) {
    return [Timer](bool Ligado) {
      if (KvTempo) (KvTempo->*Timer)->SetEnabled(Ligado);
    };
  };
  ServicosConfiguracao& c = ServicosDaConfiguracao();
  c.TimerContagemEstoque = liga(&TKvTempo::TimerContagemEstoque);
  c.TimerMemoria = liga(&TKvTempo::TempoMemoria);
  c.TimerPoynt = liga(&TKvTempo::TmPoynt);
  c.IntervaloTelaInatividade = [](int Milissegundos) {
    if (KvTempo) KvTempo->TempoFilme->SetInterval(Milissegundos);
  };
  InstalaServicosSchemas();

  // The module end: the backup window of the kind, the copy off the machine, the
  // clock timer.
  ServicosRotinas& r = ServicosDasRotinas();
  r.Backup = [](const QString& Tipo, int Modo, const QString& Pasta) {
    if (KvTempo && KvTempo->Servicos.BackupGenerico) KvTempo->Servicos.BackupGenerico(Tipo == u"zip", Modo, Pasta);
  };
  r.FazBackup = FazBackup;
  r.TimerRelogio = liga(&TKvTempo::TmRelogio);
}
