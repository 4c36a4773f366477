#include "app/FrmVariaveisRotinas.h"

#include <QCoreApplication>
#include <QFile>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas.h"
#include "db/KvConnect.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvBancoQuery.h"
#include "platform/KvSysUtils.h"
#include "platform/gui/KvControlesGauge.h"

TGauge* GaugeScript = nullptr;

ServicosRotinas& ServicosDasRotinas() {
  static ServicosRotinas s;
  return s;
}

namespace {

const QString QuebraLinha = QStringLiteral("\r\n");

// True when the day Hoje lies in the user's deactivation period.
bool desativadoHoje(const QString& Inicio, const QString& Fim, TDateTime Hoje) {
  if (Inicio.isEmpty() || Fim.isEmpty()) return false;
  TDateTime inicio = 0, fim = 0;
  if (!TryStrToDate(Inicio, inicio, FormatSettings()) || !TryStrToDate(Fim, fim, FormatSettings())) return false;
  return int(inicio) <= int(Hoje) && int(fim) >= int(Hoje);
}

void insereOrdenado(QStringList& lista, const QString& texto) {
  lista.insert(std::lower_bound(lista.begin(), lista.end(), texto), texto);
}

QList<QImage> imagens(const QList<TFigura>& base, const QString& tabela) {
  QList<QImage> lista;
  for (const TFigura& f : base) lista << f.Picture();
  if (TabelaComRegistro(tabela)) return lista;
  TZQuery q(&KvDb->Rede);
  if (AbreConsulta(
          &q, &KvDb->Rede,
          QStringLiteral("select imfast,imreal from ") + tabela + QStringLiteral(" where imreal<>'' order by imfast")))
    for (q.First(); !q.Eof(); q.Next()) lista << QImage::fromData(q.FieldByName(QStringLiteral("imreal"))->AsBytes());
  q.Close();
  return lista;
}

}  // namespace

void MontaUsuarios() {
  TVariaveis& v = *Variaveis;
  for (QStringList* l : {&v.LbxUsuarios, &v.LbxUsuariosAtivos, &v.LbxUsuariosTotal, &v.LbxSetor, &v.LbxUsuariosProjeto})
    l->clear();
  v.Equipe32.clear();
  const TDateTime hoje = AgoraServidor().Data;
  TZQuery q(&KvDb->Rede);
  QString setorAnterior;
  if (AbreConsulta(&q, &KvDb->Rede,
                   QStringLiteral("select id_vendedor,apelido,setor,OrvantaInicioDesativar,OrvantaFimDesativar,"
                                  "Foto32x32,assinatura,recno from vendedor where (demissao is null or demissao=0) "
                                  "and (direitosenha is not null) and direitosenha<>'' order by setor,apelido"))) {
    for (q.First(); !q.Eof(); q.Next()) {
      const QString apelido = q.FieldByName(QStringLiteral("apelido"))->AsString();
      const QString nome = PrimeiraMaiuscula(apelido);
      const QString setor = PrimeiraMaiuscula(q.FieldByName(QStringLiteral("setor"))->AsString());
      if (!setor.isEmpty() && setor != setorAnterior) {
        setorAnterior = setor;
        v.LbxUsuarios << QStringLiteral(" --- > ") + setor;
        v.LbxSetor << setor;
      }
      if (!desativadoHoje(q.FieldByName(QStringLiteral("OrvantaInicioDesativar"))->AsString(),
                          q.FieldByName(QStringLiteral("OrvantaFimDesativar"))->AsString(), hoje))
        insereOrdenado(v.LbxUsuariosAtivos, nome);
      insereOrdenado(v.LbxUsuariosTotal, nome);
      v.LbxUsuarios << nome;
      const QByteArray foto = q.FieldByName(QStringLiteral("Foto32x32"))->AsBytes();
      if (!foto.isEmpty() && apelido == UsuarioLogado) v.Eu32.Assign(QImage::fromData(foto));
    }
  }
  q.Close();
  // Users who may record project occurrences.
  TZQuery d(&KvDb->Rede);
  if (AbreConsulta(&d, &KvDb->Rede,
                   QStringLiteral("select id_vendedor from vensenblob where nome='tovarinprojetoocorrenciaincluir' "
                                  "and status=binary 'T'")))
    for (d.First(); !d.Eof(); d.Next()) {
      TZQuery u(&KvDb->Rede);
      if (AbreConsulta(&u, &KvDb->Rede,
                       QStringLiteral("select apelido,demissao,direitosenha,OrvantaInicioDesativar,"
                                      "OrvantaFimDesativar from vendedor  where id_vendedor=") +
                           EntreAspas(d.Fields(0)->AsString()))) {
        u.First();
        if (!u.Eof() && u.FieldByName(QStringLiteral("demissao"))->AsString().isEmpty() &&
            !u.FieldByName(QStringLiteral("apelido"))->AsString().isEmpty() &&
            !u.FieldByName(QStringLiteral("direitosenha"))->AsString().isEmpty() &&
            !desativadoHoje(u.FieldByName(QStringLiteral("OrvantaInicioDesativar"))->AsString(),
                            u.FieldByName(QStringLiteral("OrvantaFimDesativar"))->AsString(), hoje))
          insereOrdenado(v.LbxUsuariosProjeto, PrimeiraMaiuscula(u.FieldByName(QStringLiteral("apelido"))->AsString()));
      }
      u.Close();
    }
  d.Close();
}

QList<QImage> MontaImagemFast() { return imagens(Variaveis->AlimentosBase, QStringLiteral("imgfastfood")); }

QList<QImage> MontaImagemGrupoFast(QList<ItemImagem>* Itens, bool PorGrupo) {
  const QList<QImage> lista = imagens(Variaveis->GrupoBase, QStringLiteral("imggrupofastfood"));
  if (!Itens) return lista;
  Itens->clear();
  if (!PorGrupo) {
    for (int i = 0; i < lista.size(); ++i) Itens->append({QString::number(i), i});
    return lista;
  }
  TZQuery q(&KvDb->Rede);
  if (AbreConsulta(&q, &KvDb->Rede,
                   QStringLiteral("select descricao,imfast from grupo where imfast>=0 order by descricao")))
    for (q.First(); !q.Eof(); q.Next())
      Itens->append({PrimeiraMaiuscula(q.Fields(0)->AsString()), q.Fields(1)->AsInteger()});
  q.Close();
  return lista;
}

void FiltrarEmpresa(TDataSet* DataSet, bool& Accept) {
  Accept = Variaveis->EmpresaVisivel.contains(DataSet->FieldByName(QStringLiteral("Empresa"))->AsString());
}

bool ExecutaScriptSql(TZConnection* Conexao, TGauge* Gauge, const QString& Tabela) {
  TZSQLProcessor& script = Variaveis->SqlScript;
  script.SetConnection(Conexao);
  script.Clear();
  script.Script = Variaveis->MemoX;
  GaugeScript = Gauge;
  if (Gauge) {
    Gauge->SetMaxValue(int(Variaveis->MemoX.size()));
    Gauge->SetProgress(0);
  }
  script.AfterExecute = [](TZSQLProcessor*, int indice) {
    if (!GaugeScript) return;
    GaugeScript->SetProgress(indice);
    if (indice % 100 == 0) {
      GaugeScript->repaint();
      QCoreApplication::processEvents();
    }
  };
  QCoreApplication::processEvents();
  const auto continua = [](const QString& texto) {
    return MostraMensagem(texto + QuebraLinha + QStringLiteral("Atenção !!! Devo continuar tentando ?"),
                          QStringLiteral("Importante !!!"), QStringLiteral("?"), 0, clRed, 0, 0) == u"SIM";
  };
  while (!Conexao->Connected()) {
    try {
      Conexao->Connect();
    } catch (const EDatabaseError& e) {
      if (!continua(UsuarioLogado + QStringLiteral(", não foi possível conectar ao ") +
                    QStringLiteral("MySql com o retorno:") + QuebraLinha + e.Message()))
        return false;
    }
  }
  bool executou = false;
  for (;;) {
    try {
      script.Execute();
      executou = true;
      break;
    } catch (const EDatabaseError& e) {
      if (!continua(UsuarioLogado + QStringLiteral(", (ExecutarScript) não foi possível ") +
                    QStringLiteral("executar o script da tabela (") + Tabela + QStringLiteral(") com o retorno:") +
                    QuebraLinha + e.Message()))
        break;
    }
  }
  try {
    Conexao->Disconnect();
  } catch (const EDatabaseError&) {
  }
  return executou;
}

void EncerraModulo() {
  const ServicosRotinas& s = ServicosDasRotinas();
  QFile::remove(CaminhoPrograma(QStringLiteral("\\kelvorfiscal.txt")));
  QFile::remove(CaminhoPrograma(QStringLiteral("\\kelvorcaixa.txt")));
  if (ConfigLocalAtiva(QStringLiteral("backupautomatico")) && s.Backup)
    s.Backup(TipoBackup == u"zip" ? QStringLiteral("zip") : QStringLiteral("scp"), 3, kv::pastaPrograma());
  if (s.FazBackup) s.FazBackup();
  if (s.TimerRelogio) s.TimerRelogio(false);
  ExecutaSqlSemReplicacao(QStringLiteral("update usuario set dataatividade=null where usuario=") +
                          EntreAspas(UsuarioLogado));
}
