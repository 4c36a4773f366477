// The schema module's start-up checks, its datasets and the data routines that
// belong to no table.
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas.h"
#include "common/core/UntFuncoesGenericas_Progresso.h"
#include "db/CriadorTabelas.h"
#include "db/EstruturaTabelas.h"
#include "db/GenericoDb.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/OpcoesConfiguracao.h"
#include "db/TravaEstacao.h"
#include "db/UntFuncoesGenericas_Maquina.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvAbort.h"
#include "platform/KvArquivos.h"

void TGenericoDb::PreparaConjuntos() {
  struct Conjunto {
    TZQuery& Consulta;
    const char* Nome;
    const char* Sql;
  };
  const Conjunto conjuntos[] = {
      {Vendedor, "Vendedor", "select recno,assinatura from vendedor"},
      {ConfigSenha, "ConfigSenha", "select * from configgr"},
      {MoviTot, "MoviTot", "select * from movitot"},
      {Moviment, "Moviment", "select * from moviment"},
      {HstRecPag, "HstRecPag", "select * from hstconta"},
      {DetalheFree, "DetalheFree", "select * from configgr"},
      {ArqRedeFree, "ArqRedeFree", "select * from itbalcao"},
  };
  for (const Conjunto& c : conjuntos) {
    c.Consulta.SetName(QLatin1String(c.Nome));
    c.Consulta.SQL.SetText(QLatin1String(c.Sql));
  }
  struct Livre {
    TZQuery& Consulta;
    const char* Nome;
  };
  const Livre livres[] = {{QueryRede, "QueryRede"},       {QueryBusca, "QueryBusca"}, {QueryTmp, "QueryTmp"},
                          {QuerySqlRede, "QuerySqlRede"}, {QueryLocal, "QueryLocal"}, {VendaFree, "VendaFree"},
                          {ClienteFree, "ClienteFree"},   {ArqFree, "ArqFree"},       {EstoqueFree, "EstoqueFree"},
                          {FormaFree, "FormaFree"},       {RecPagFree, "RecPagFree"}, {SerieFree, "SerieFree"},
                          {ConfigFree, "ConfigFree"},     {TmpFree, "TmpFree"},       {VendedorFree, "VendedorFree"},
                          {OrvantaFree, "OrvantaFree"},   {PocketOf, "PocketOf"},     {PocketFree, "PocketFree"}};
  for (const Livre& l : livres) l.Consulta.SetName(QLatin1String(l.Nome));
  QueryRede.SetFiltered(true);

  // Persistent fields.
  Vendedor.AddField(QStringLiteral("recno"), ftInteger);
  Vendedor.AddField(QStringLiteral("assinatura"), ftBlob);
  ConfigSenha.AddField(QStringLiteral("logomarca"), ftBlob);
  ConfigSenha.AddField(QStringLiteral("logodefinida"), ftString, 2);
  ConfigSenha.AddField(QStringLiteral("EnderecoServidorLoginRede"), ftString, 100);
  MoviTot.AddField(QStringLiteral("descricao"), ftString, 70);
  MoviTot.AddField(QStringLiteral("VALORENTRADA"), ftFloat)->SetDisplayFormat(QStringLiteral("#,##0.00"));
  struct CampoMovimento {
    const char* Nome;
    TFieldType Tipo;
    int Tamanho;
    bool Valor;  // shown as money, read-only and required
  };
  const CampoMovimento movimento[] = {
      {"codigo", ftString, 11, false},    {"descricao", ftString, 70, false}, {"QTDEENTRADA", ftFloat, 0, false},
      {"VALORENTRADA", ftFloat, 0, true}, {"VALORSAIDA", ftFloat, 0, true},   {"DESCONTO", ftFloat, 0, true},
      {"ACRESCIMO", ftFloat, 0, true},    {"documento", ftString, 20, false}, {"DATA", ftDate, 0, false},
      {"nome", ftString, 60, false},      {"grupo", ftString, 30, false}};
  for (int i = 0; i < int(std::size(movimento)); ++i) {
    const CampoMovimento& c = movimento[i];
    TField* f = Moviment.AddField(QLatin1String(c.Nome), c.Tipo, c.Tamanho);
    if (c.Valor) f->SetDisplayFormat(QStringLiteral("#,##0.00"));
    if (i < 8) {  // the first eight come from the report table as they are
      f->SetReadOnly(true);
      f->SetRequired(true);
    }
  }
  HstRecPag.AddField(QStringLiteral("cliente"), ftString, 60);
  HstRecPag.AddField(QStringLiteral("clienteconta"), ftString, 20);
  HstRecPag.AddField(QStringLiteral("tipo"), ftString, 1);
  HstRecPag.AddField(QStringLiteral("VALORREAL"), ftFloat);
  HstRecPag.AddField(QStringLiteral("tipolancamento"), ftString, 15);
  HstRecPag.AddField(QStringLiteral("documento"), ftString, 20);
}

void TGenericoDb::DataModuleCreate(TKvDb& Db) {
  // The schema routines reach these services of the units above them.
  MontaConfiguracaoGlobal = [this, &Db](bool Forca, VezTravaRede* Vez) {
    ::MontaConfiguracaoGlobal(Db, CatalogoOpcoesRede ? CatalogoOpcoesRede() : QStringList(), Forca, Vez);
  };
  AtualizaCidades = [&Db] { ::AtualizaCidades(&Db.Rede); };
  // AtualizaMesas needs the logged company at each call: the program installs it.

  // Nothing creates the shop database and its temporary companion but the program;
  // a server that has them is not asked to create them (a login may lack that
  // right).
  auto criaQuandoFalta = [](TZConnection* modelo) {
    const QString banco = modelo->Database();
    if (!kvschema::NomeSimples(banco)) return;
    TZConnection sonda(QStringLiteral("SondaBanco"));
    sonda.Assign(*modelo);
    sonda.SetDatabase(QString());
    const QString existentes = kvschema::Valor(
        &sonda, QStringLiteral("select count(*) from information_schema.schemata where schema_name in (") +
                    EntreAspas(banco) + u',' + EntreAspas(banco + QStringLiteral("tmp")) + u')');
    sonda.Disconnect();
    if (existentes != u"2") CriaBancoDados(modelo, banco);
  };
  criaQuandoFalta(&Db.Rede);
  if (Db.Local.HostName() != Db.Rede.HostName() || Db.Local.Port() != Db.Rede.Port()) criaQuandoFalta(&Db.Local);

  AtualizaDataHoraServidor();  // the program's number and date formats
  TabelaLogAtual = NomeTabelaLog(AgoraServidor());
  if (!VerificaTabela(&Db.Rede, TabelaLogAtual, QStringLiteral("empresa"))) CriaTabelaLog(QString(), &Db.Rede);

  // The services test the internet themselves, and only when there is an update
  // server to fetch from.
  if (InstalaImagens || BaixaModelosRelatorio) {
    auto existe = [](const char* arquivo) { return QFileInfo::exists(CaminhoPrograma(QLatin1String(arquivo))); };
    if (InstalaImagens && !existe("\\btn\\control\\comissaopagarrateio1.bmp")) InstalaImagens();
    if (BaixaModelosRelatorio && (!existe("\\fastreport\\centroresultadoanalitica.fr3") ||
                                  !existe("\\fastreport\\listagemdecustosstoque27.fr3")))
      BaixaModelosRelatorio();
  }

  auto versaoLegivel = [&Db] {
    return VerificaTabela(&Db.Rede, QStringLiteral("configversao"), QStringLiteral("recno"));
  };
  const QStringList opcoesEstacao = CatalogoOpcoesEstacao ? CatalogoOpcoesEstacao() : QStringList();
  if (versaoLegivel()) {
    DefineNumeroMaquina(Db, NumeroEstacaoDoPrograma(), opcoesEstacao);
    if (NumeroDestaEstacao().isEmpty()) DefineNumeroDestaEstacao(QStringLiteral("a0"));
    TabelaConfigMaquina = QStringLiteral("configgrl") + NumeroDestaEstacao();
    TabelaOpcoesMaquina = QStringLiteral("cfgrlblob") + NumeroDestaEstacao();
  } else {
    // A new database.
    DefineNumeroDestaEstacao(QStringLiteral("a0"));
    CriaConfiguracaoMaquina(Db, NumeroEstacaoDoPrograma(), opcoesEstacao);
    CriaMaquinaRede(nullptr, &Db.Rede);
  }
  if (!versaoLegivel()) {
    Db.CriaConfigVersao(&Db.Rede);
    DefineNumeroMaquina(Db, NumeroEstacaoDoPrograma(), opcoesEstacao);
  }

  // One running program per workstation number: when another program holds this
  // number, this one takes another number or ends here, before it touches the
  // workstation's tables.
  if (!GaranteEstacaoUnica(&Db.Rede, [] { return NumeroDestaEstacao(); }))
    kv::encerraPrograma(QStringLiteral("Máquina em uso"), 1);
  AvisaLoginSemSenha(&Db.Rede);

  AutorLog autor;
  autor.Rede = &Db.Rede;
  GravaLog(autor, QStringLiteral("Iniciando Sistemas"), QStringLiteral("Iniciando Sistemas"));
  ApagaArquivosTemporarios(Db);
}

QStringList TGenericoDb::TransfereDireitoAntigo(TZConnection* Rede, const QString& IdVendedor) {
  TZConnection* rede = Rede;
  const QString id = EntreAspas(IdVendedor);
  const QString direitos =
      kvschema::Valor(rede, QStringLiteral("select direitos from vendedor where id_vendedor=") + id);
  const QStringList linhas = direitos.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
  MostraProgresso(QString(), QStringLiteral("criar"), QStringLiteral("Transferindo direitos modelo antigo"), -1,
                  int(linhas.size()));
  QSet<QString> presentes;
  for (const QString& nome :
       kvschema::Coluna(rede, QStringLiteral("select nome from vensenblob where id_vendedor=") + id))
    presentes << nome.toLower();
  for (const QString& linha : linhas) {
    MostraProgresso(QString(), QStringLiteral("andamento"), QString(), 1, 0);
    if (linha.trimmed().isEmpty()) continue;
    const OpcaoCatalogo o = SeparaLinhaOpcao(linha, false);
    if (presentes.contains(o.Nome.toLower())) continue;
    QStringList valores{IdVendedor, o.Nome, o.Principal, o.Secundario, o.Terciario, o.Quaternario, o.Mobile, o.Status};
    for (QString& v : valores) v = EntreAspas(v);
    if (ExecutaSql(QStringLiteral("insert into vensenblob (id_vendedor,nome,principal,secundario,terciario,"
                                  "quaternario,mobile,status) VALUES (") +
                       valores.join(u',') + u')',
                   rede))
      presentes << o.Nome.toLower();
  }
  ExecutaSql(QStringLiteral("update vensenblob set id_cfblob=recno where id_cfblob is null or id_cfblob=''"), rede);
  MostraProgresso(QString(), QStringLiteral("fechar"), QString(), 0, 0);
  return linhas;
}

void TGenericoDb::MoviTotScroll(TDataSet*) {
  TKvDb* modulo = kvrede::modulo();
  if (!MoviTot.Active() || !modulo) return;
  const QString descricao = MoviTot.FieldByName(QStringLiteral("descricao"))->AsString();
  AbreConsulta(&Moviment, EscolheConexao(&modulo->Tmp, &modulo->Rede),
               QStringLiteral("select * from ") + NomeTabelaMaquina(QStringLiteral("tempmoviment")) +
                   QStringLiteral(" where Descricao=") + EntreAspas(descricao) + QStringLiteral(" order by Grupo"));
}

void TGenericoDb::AjusteEmpresaSetText(TField*, const QString&) {
  MostraMensagem(
      QStringLiteral("Este Campo não pode ser Alterado dessa Forma, é necessário definir a Empresa Acima !!!"),
      QStringLiteral("Atenção"), QStringLiteral("OK"), 0, clRed, 0, 0);
}

void TGenericoDb::Maiusculas(TField* Sender, const QString& Text) { Sender->SetAsString(MaiusculoSemAspas(Text)); }

void TGenericoDb::ReadOnly(TField*, const QString&) {
  MostraMensagem(QStringLiteral("Este campo não pode ser alterado !!! "), QStringLiteral("Atenção"),
                 QStringLiteral("OK"), 0, clRed, 0, 0);
}

void VerificaMargemGrupo(TZConnection* Rede, const QString& Codigo, const QString& Empresa, double Preco) {
  if (!GenericoDb || !Rede) return;
  TZQuery& q = GenericoDb->SerieFree;
  TZConnection* rede = Rede;
  QString grupo;
  double compra = 0;
  if (AbreTabelaSql(&q, rede, QStringLiteral("estoque"), QStringLiteral("Codigo;Empresa"), Codigo + u';' + Empresa,
                    QStringLiteral("grupo,precocompra"))) {
    grupo = q.FieldByName(QStringLiteral("grupo"))->AsString();
    compra = q.FieldByName(QStringLiteral("precocompra"))->AsFloat();
  }
  q.Close();
  if (grupo.isEmpty() || compra <= 0) return;
  // The group's margin as the number it is stored as (its text carries the decimal comma).
  TZQuery m(rede);
  m.SQL.Add(QStringLiteral("select margemlucro from grupo where descricao=:grupo limit 0,1"));
  m.ParamByName(QStringLiteral("grupo"))->SetAsString(grupo);
  m.Open();
  const double margemGrupo = m.IsEmpty() ? 0 : m.Fields(0)->AsFloat();
  if (margemGrupo <= 0) return;
  // Prices carry a few decimals: a margin that only falls short of the group's in
  // the last binary digits (cost 7, price 9,10 and 30 %) is the same margin.
  if ((Preco - compra) / compra * 100 < margemGrupo - 1e-9)
    MostraMensagem(
        rede->Operador() + QStringLiteral(", a margem de lucro desse produto está inferior a margem definida "
                                          "na tabela de grupo !!!"),
        QStringLiteral("Atenção !!!"), QStringLiteral("OK"), 0, clRed, 0, 0);
}
