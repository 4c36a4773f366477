#include "maintenance/gui/BackScp.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QSet>
#include <functional>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/KvOcioso.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/gui/UntFuncoesGenericasForm.h"
#include "db/KvConnect.h"
#include "db/ManutencaoInicial.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvDialogo.h"
#include "platform/gui/KvControles.h"
#include "maintenance/gui/FigurasBotoes.h"

using namespace kv::backupscript;

namespace {


// The tables of a connection's database, lower case.
QSet<QString> tabelasDaConexaoBkp(TZConnection* c) {
  QSet<QString> r;
  try {
    TZQuery q(c);
    q.SQL.SetText(QStringLiteral("select lower(table_name) from information_schema.tables where "
                                 "table_schema=database()"));
    q.Open();
    for (q.First(); !q.Eof(); q.Next()) r.insert(q.Fields(0)->AsString());
  } catch (const EDatabaseError& e) {
    GravaLog(QStringLiteral("Backup"), e.Message());
  }
  return r;
}

// A workstation reaches the server of another machine.
bool estacaoBkp() { return FuncaoRede.trimmed().compare(u"ESTACAO", Qt::CaseInsensitive) == 0; }

QString tamanhoArquivoBkp(qint64 b) {
  if (b <= 1024) return QString::number(double(b), 'f', 2) + QStringLiteral(" b");
  return QString::number(double(b) / 1024.0, 'f', 2) + QStringLiteral(" Kb");
}

}  // namespace

TZConnection* ConexaoDaLinhaBackup(bool Local) { return Local ? EscolheConexao(&KvDb->Local, &KvDb->Rede) : &KvDb->Rede; }

// Runs the backup or the restore of the tables, the shared database's first and
// then the workstation's own; stops at a missing tool.
ResultadoScript TBackupScript::rodaPorLocal(bool Backup, const QList<LinhaCatalogo>& Tabelas, const QString& Pasta,
                                            const std::function<void(bool Local, const QString& Tabela)>& Aviso) {
  ResultadoScript total;
  for (const bool local : {false, true}) {
    QStringList grupo;
    for (const LinhaCatalogo& l : Tabelas)
      if (l.Local == local && !grupo.contains(l.Tabela)) grupo << l.Tabela;
    if (grupo.isEmpty()) continue;
    const ResultadoScript r = rodaGrupo(Backup, local, grupo, Pasta, [&](const QString& t) { Aviso(local, t); });
    total.Falhas << r.Falhas;
    if (!r.FaltaFerramenta.isEmpty()) {
      total.FaltaFerramenta = r.FaltaFerramenta;
      break;
    }
  }
  return total;
}

ResultadoScript TBackupScript::restaura(const QList<LinhaCatalogo>& Tabelas, const QString& Pasta,
                                        const std::function<void(bool Local, const QString& Tabela)>& Aviso) {
  QList<GrupoScript> grupos;
  QList<bool> localDe;  // of each table, in the order of the run
  for (const bool local : {false, true}) {
    GrupoScript g{AcessoDaConexao(*ConexaoDaLinhaBackup(local)), {}, ConexaoDaLinhaBackup(local)};
    for (const LinhaCatalogo& l : Tabelas)
      if (l.Local == local && !g.Tabelas.contains(l.Tabela)) {
        g.Tabelas << l.Tabela;
        localDe << local;
      }
    if (!g.Tabelas.isEmpty()) grupos << g;
  }
  AcompanhaScript a;
  a.Tabela = [&](int Indice, const QString& t) { Aviso(localDe.value(Indice), t); };
  return RestauraScript(grupos, Pasta, a);
}

// The scripts: each connection's tables on its own server login.
ResultadoScript TBackupScript::rodaGrupo(bool Backup, bool Local, const QStringList& Tabelas, const QString& Pasta,
                                         const std::function<void(const QString&)>& Aviso) {
  AcompanhaScript a;
  a.Tabela = [&](int, const QString& t) { Aviso(t); };
  const AcessoServidor acesso = AcessoDaConexao(*ConexaoDaLinhaBackup(Local));
  return Backup ? FazBackupScript(acesso, Tabelas, Pasta, a) : RestauraScript(acesso, Tabelas, Pasta, a);
}

TBackupScript::TBackupScript(QWidget* owner) : TBackupScript(owner, QStringLiteral("BackupScript")) {}

TBackupScript::TBackupScript(QWidget* owner, const QString& Nome) : TForm(owner, Nome) {
  setupUi(this);
  CkReparar->setVisible(false);  // the scripts are read by the server's own tool
  SetBorderStyle(bsSingle);
  EnterMudaCampo = false;
  PnStatus->setVisible(false);
  ListaArquivo->setVisible(false);
  ListaArquivo->verticalHeader()->setVisible(false);
  ExecutaBackup->OnClick = [this](QObject* s) { ExecutaBackupClick(s); };
  Marcar->OnClick = [this](QObject* s) { MarcarClick(s); };
  Saida->OnClick = [this](QObject*) { Close(); };
  EscolhePasta->OnClick = [this](QObject*) {
    const QString p = kv::DialogoEscolherPasta(QStringLiteral("Pasta"), Diretorio->text());
    if (!p.isEmpty()) {
      Diretorio->setText(p);
      DiretorioChange();
    }
  };
  connect(Diretorio, &QLineEdit::editingFinished, this, kv::protegido([this] { DiretorioChange(); }));
  connect(Box, &QListWidget::itemChanged, this, kv::protegido([this](QListWidgetItem* i) {
            // A restore ticks only what the folder holds.
            if (tipo_ != 2 || i->checkState() != Qt::Checked) return;
            const int n = Box->row(i);
            const QString tabela = itens_.value(n).Tabela;
            if (QFileInfo::exists(QDir(Diretorio->text()).filePath(tabela + extensao()))) return;
            i->setCheckState(Qt::Unchecked);
            MostraMensagem(ApelidoLogado + QStringLiteral(", Este arquivo [") + tabela + extensao() +
                               QStringLiteral(" ] não pode ser restaurado pois ele não foi encontrado na pasta "
                                              "atual!!!"),
                           QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
          }));
  PoeFigurasBotoes({{ExecutaBackup, "siga.bmp"}, {Saida, "saida.bmp"}});
  OnClose = [](QObject*, TCloseAction& Acao) { Acao = caFree; };
  for (QWidget* w : findChildren<QWidget*>())
    kv::Eventos(w)->OnMouseMove = [](QObject*, TShiftState, int, int) { ReiniciaTempoFilme(); };
  AjustaResolucao(this);
}

bool TBackupScript::BackupGenerico(int Tipo, const QString& Pasta) {
  tipo_ = Tipo;
  base_ = Pasta;
  const QString raiz = QDir(Pasta).filePath(pastaRaiz());
  const QString dia = QDir(raiz).filePath(PastaDoDia(RelogioDaLoja().date()));
  ListaArquivo->setVisible(Tipo == 2);
  if (Tipo == 2) {
    CkReparar->setVisible(false);  // the check belongs to a backup
    SetCaption(QStringLiteral("Restaurar BackUp"));
    QDir().mkpath(raiz);
    Diretorio->setText(raiz);
    Marcar->setText(QStringLiteral("Marcar Tudo"));
    monta(true);
    ShowModal();
    return false;
  }
  QDir().mkpath(dia);
  Diretorio->setText(dia);
  SetCaption(Tipo == 1 ? QStringLiteral("Backup de Arquivos") : QStringLiteral("Backup Automático de Arquivos"));
  Marcar->setText(QStringLiteral("Desmarcar Tudo"));
  monta(false);
  if (Tipo == 1) {
    ShowModal();
    return ok_;
  }
  Show();
  QCoreApplication::processEvents();
  executaBackup();
  Close();
  return ok_;
}

void TBackupScript::monta(bool Restauracao) {
  const bool maquina = MaquinaDeBackup(microbackuprede, IdentificacaoMicro);
  const QSet<QString> rede = tabelasDaConexaoBkp(&KvDb->Rede);
  const QSet<QString> local = tabelasDaConexaoBkp(ConexaoDaLinhaBackup(true));
  QStringList catalogo = Variaveis->ArqBkp;
  const QString pasta = Diretorio->text();
  auto temScript = [&](const QString& t) { return QFileInfo::exists(QDir(pasta).filePath(t + extensao())); };
  for (const QString& t : TabelasLogRecentes(RelogioDaLoja().date(), Restauracao ? 41 : 31))
    if (Restauracao ? temScript(t) : rede.contains(t))
      catalogo << LinhaCatalogoLog(t.mid(2, 2).toInt(), t.mid(4).toInt());
  itens_ = ListaDoBackup(catalogo, estacaoBkp(), maquina, [&](const LinhaCatalogo& l) {
    return Restauracao ? temScript(l.Tabela) : (l.Local ? local : rede).contains(l.Tabela);
  });
  Box->clear();
  for (const LinhaCatalogo& l : itens_) {
    auto* i = new QListWidgetItem(l.Descricao, Box);
    i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
    i->setCheckState(Restauracao ? Qt::Unchecked : Qt::Checked);
  }
  TituloArquivos->setText(QStringLiteral("  Selecione os Arquivos Total = ") + QString::number(Box->count()));
  if (!Restauracao) return;
  // The scripts of the folder.
  const QFileInfoList arquivos = QDir(pasta).entryInfoList({u'*' + extensao()}, QDir::Files, QDir::Name);
  ListaArquivo->setRowCount(int(arquivos.size()));
  for (int i = 0; i < arquivos.size(); ++i) {
    ListaArquivo->setItem(i, 0, new QTableWidgetItem(arquivos[i].fileName()));
    ListaArquivo->setItem(
        i, 1, new QTableWidgetItem(arquivos[i].lastModified().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))));
    ListaArquivo->setItem(i, 2, new QTableWidgetItem(tamanhoArquivoBkp(arquivos[i].size())));
  }
  ListaArquivo->resizeColumnsToContents();
  ListaArquivo->resizeRowsToContents();
}

void TBackupScript::DiretorioChange() {
  NomeDiretorio->setText(Diretorio->text().toLower());
  if (tipo_ == 2) monta(true);
}

void TBackupScript::MarcarClick(QObject*) {
  const bool marca = Marcar->text() == u"Marcar Tudo";
  for (int i = 0; i < Box->count(); ++i) {
    const bool pode = tipo_ != 2 || QFileInfo::exists(QDir(Diretorio->text()).filePath(itens_[i].Tabela + extensao()));
    Box->item(i)->setCheckState(marca && pode ? Qt::Checked : Qt::Unchecked);
  }
  if (tipo_ != 2) Marcar->setText(marca ? QStringLiteral("Desmarcar Tudo") : QStringLiteral("Marcar Tudo"));
}

QList<LinhaCatalogo> TBackupScript::marcados() const {
  QList<LinhaCatalogo> r;
  for (int i = 0; i < Box->count() && i < itens_.size(); ++i)
    if (Box->item(i)->checkState() == Qt::Checked) r << itens_[i];
  return r;
}

void TBackupScript::inibe(bool Inibir) {
  for (QWidget* w : std::initializer_list<QWidget*>{ExecutaBackup, Saida, Marcar}) w->setEnabled(!Inibir);
  // While a run goes on ("Esc" disabled) Esc must not close the window: the run
  // would go on behind a window the user believes closed.
  EscFechaModal = !Inibir;
  PnStatus->setVisible(Inibir);
}

void TBackupScript::ExecutaBackupClick(QObject*) {
  if (tipo_ != 6 && marcados().isEmpty()) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", não existem arquivos selecionados, impossível continuar, "
                                                  "operação não concluída !!!"),
                   QStringLiteral("Arquivo não Selecionado"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  if (Diretorio->text().trimmed().isEmpty()) {
    MostraMensagem(ApelidoLogado + (tipo_ == 2 ? QStringLiteral(", Você precisa me dizer onde estão os arquivos que "
                                                                "quer Restaurar !!!")
                                               : QStringLiteral(", Você precisa Escolher o Local de Destino do "
                                                                "Backup !!!")),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  if (tipo_ == 2) {
    executaRestauracao();
  } else if (executaBackup()) {
    Close();
  }
}

bool TBackupScript::executaBackup() {
  const QList<LinhaCatalogo> tabelas = marcados();
  const QString pasta = Diretorio->text();
  inibe(true);
  Progresso->setRange(0, int(tabelas.size()));
  Progresso->setValue(0);
  int feitas = 0;
  const ResultadoScript total = rodaPorLocal(true, tabelas, pasta, [&](bool, const QString& t) {
    Atuando->setText(QStringLiteral("Copiando ") + t);
    Atuando1->setText(QStringLiteral("Para: ") + pasta);
    Progresso->setValue(feitas++);
    GravaLog(QStringLiteral("Backup"), t);
    QCoreApplication::processEvents();
  });
  Progresso->setValue(Progresso->maximum());
  inibe(false);
  ok_ = total.Ok();
  if (!total.FaltaFerramenta.isEmpty()) {
    MostraMensagem(MensagemFaltaFerramenta(ApelidoLogado, total.FaltaFerramenta), QStringLiteral("Falta de Arquivo"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  if (!ok_) {
    GravaLog(QStringLiteral("Backup"), QStringLiteral("Falha no backup: ") + total.Falhas.join(QStringLiteral("; ")));
    MostraMensagem(ApelidoLogado + QStringLiteral(", estas tabelas não foram copiadas:\n") +
                       total.Falhas.join(u'\n'),
                   QStringLiteral("Backup"), QStringLiteral("OK"), 0, clRed, 0, 0);
    return false;
  }
  // The stamp only when every chosen table was written.
  ExecutaSql(QStringLiteral("update ") + TabelaConfigMaquina + QStringLiteral(" set ultimobackup=now()"),
             ConexaoDaLinhaBackup(true));
  UltimoBackup = PegaValorSql(QStringLiteral("select date_format(ultimobackup,'%d/%m/%Y %H:%i:%s') from ") +
                                  TabelaConfigMaquina,
                              ConexaoDaLinhaBackup(true));
  return true;
}

bool TBackupScript::confirmaOperacaoPerigosa() {
  return MostraMensagem(ApelidoLogado + QStringLiteral(", Você está realizando uma operação Considerada Perigosa, pois "
                                                       "os dados do Back-up vão sobrepor os dados dos seus arquivos "
                                                       "atuais, não há com o que se preocupar desde que esteja certo "
                                                       "do que vai fazer, portanto confirma recuperação de Arquivos ?"),
                        QStringLiteral("Operação Perigosa"), QStringLiteral("ERRO1"), 0, clRed, 0, 0) == u"SIM";
}

bool TBackupScript::confirmaRestauracao() {
  if (!confirmaOperacaoPerigosa()) return false;
  if (!ChaveHalvani.isEmpty()) return false;
  return MostraMensagem(ApelidoLogado + QStringLiteral(", para realizar a restauração se você estiver em rede será "
                                                       "necessário que todos os usuários fechem o sistema !!!"),
                        QStringLiteral("Atenção"), QStringLiteral("?"), 0, clBlack, 0, 0) == u"SIM";
}

void TBackupScript::executaRestauracao() {
  const QList<LinhaCatalogo> tabelas = marcados();
  if (!confirmaRestauracao()) return;
  const QString pasta = Diretorio->text();
  inibe(true);
  Progresso->setRange(0, int(tabelas.size()));
  int feitas = 0;
  const ResultadoScript total = restaura(tabelas, pasta, [&](bool local, const QString& t) {
    Atuando->setText(QStringLiteral("Restaurando ") + QDir(pasta).filePath(t + extensao()));
    Atuando1->setText(QStringLiteral("Para: ") + ConexaoDaLinhaBackup(local)->Database());
    Progresso->setValue(feitas++);
    GravaLog(QStringLiteral("Restauração"), t);
    QCoreApplication::processEvents();
  });
  inibe(false);
  if (!total.FaltaFerramenta.isEmpty()) {
    MostraMensagem(MensagemFaltaFerramenta(ApelidoLogado, total.FaltaFerramenta), QStringLiteral("Falta de Arquivo"),
                   QStringLiteral("OK"), 0, clRed, 0, 0);
    return;
  }
  Box->clear();
  if (!total.Falhas.isEmpty())
    GravaLog(QStringLiteral("Restauração"), QStringLiteral("Falha: ") + total.Falhas.join(QStringLiteral("; ")));
  concluiRestauracao(total);
}

namespace {
std::function<void()>& recargaAposRestauracaoBkp() {
  static std::function<void()> r;
  return r;
}
}  // namespace

void DefineRecargaAposRestauracao(std::function<void()> Recarga) { recargaAposRestauracaoBkp() = std::move(Recarga); }

void TBackupScript::concluiRestauracao(const ResultadoScript& total) {
  // The restored data may name other companies than the login found: what the
  // login built from them is built again before anything reads it.
  const auto recarrega = [&total] {
    if (total.Falhas.isEmpty() && recargaAposRestauracaoBkp()) recargaAposRestauracaoBkp()();
  };
  if (!total.Falhas.isEmpty()) {
    MostraMensagem(ApelidoLogado + QStringLiteral(", a restauração não foi feita e nenhuma tabela foi alterada:\n") +
                       total.Falhas.join(u'\n'),
                   QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
  } else {
    MostraMensagem(ApelidoLogado + QStringLiteral(" a restauração foi efetivado constate isso verificando os dados do "
                                                  "arquivo restaurado !!! Tecle (Enter)."),
                   QStringLiteral("Atenção"), QStringLiteral("ERRO"), 0, clBlack, 0, 0);
  }
  if (MostraMensagem(QStringLiteral("  ") + ApelidoLogado +
                         QStringLiteral(", deseja fazer a verificação de arquivos agora ? isso é importantissimo se "
                                        "nao fizer agora você deverá fazer isso depois indo em utilitários e fazer "
                                        "ordenação de arquivos !!!"),
                     QStringLiteral("Importante responder !!!"), QStringLiteral("?"), 0, clBlack, 0, 0) == u"SIM") {
    // The start-up maintenance, at once, as after the mark at a start.
    QFile marca(QDir(base_).filePath(QStringLiteral("restaura.txt")));
    if (marca.open(QIODevice::WriteOnly | QIODevice::Truncate)) marca.close();
    Close();
    ManutencaoInicial(*KvDb, {Variaveis->ConfigBase, Variaveis->ConfigBaseLocal, Variaveis->TotalImpressao},
                      VersaoPrograma, TabelaConfigMaquina, ColunaVersaoEstacao(), QStringLiteral("configversao"),
                      ColunaVersaoRede(), 400);
    recarrega();
    return;
  }
  // The indexes the start-up adds to an existing database (the till's by
  // operator and day, the entries' by group ...): a table restored from an older
  // backup comes back without them, and the locked reads that go through them
  // would hold the whole table until the next start.
  if (total.Falhas.isEmpty()) ConfereColunasNovas(*KvDb, Variaveis->ConfigBaseLocal);
  recarrega();
  Close();
}

bool AbreBackupScript(int Tipo, const QString& Pasta) {
  auto* janela = new TBackupScript();
  return janela->BackupGenerico(Tipo, Pasta);
}
