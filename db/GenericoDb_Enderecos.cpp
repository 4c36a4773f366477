// Table routines. Addresses: postal codes, neighbourhoods, street types, cities, states and countries.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/DadosReferencia.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

namespace {

// Every neighbourhood of the company's city in the postal codes and every commercial
// and billing neighbourhood of the customers enters the list once, cleaned of
// blanks and of the characters that must not travel in statements.
void ColheBairros(TZConnection* BancoRede) {
  QString Cidade = Valor(BancoRede, "select cidadeempresa from configgeral order by recno limit 0,1").trimmed();
  if (Cidade.isEmpty()) Cidade = QStringLiteral("Salvador");
  struct Fonte {
    QString Consulta, Tabela, Coluna;
  };
  const Fonte Fontes[] = {
      {"select bairro FROM cep where cidade=" + Aspas(Cidade) + " and bairro<>'' group by bairro", "cep", "bairro"},
      {"select distinct BairroComercial from cliente where BairroComercial<>''", "cliente", "BairroComercial"},
      {"select distinct BairroCob from cliente where BairroCob<>''", "cliente", "BairroCob"}};
  for (const Fonte& f : Fontes) {
    for (const QString& Original : Coluna(BancoRede, f.Consulta)) {
      const QString Nome = LimpaNomeSql(Original);
      if (Nome != Original)
        Sql("update " + f.Tabela + " set " + f.Coluna + "=" + Aspas(Nome) + " where " + f.Coluna + "=" +
                Aspas(Original),
            BancoRede);
      if (Nome.isEmpty()) continue;
      // The check made again inside the insert, reading the rows under lock:
      // another workstation starting at the same moment adds the name once.
      if (!TemLinha(BancoRede, "select recno from bairro where bairro=" + Aspas(Nome) + " limit 0,1"))
        SqlRepete("insert into bairro (bairro) select " + Aspas(Nome) +
                      " from dual where not exists (select 1 from bairro where bairro=" + Aspas(Nome) + ")",
                  BancoRede);
    }
  }
  Sql("update bairro set atualizado=now() where atualizado is null", BancoRede);
}

void PreencheAliquotasInterestaduais(TZConnection* BancoRede) {
  const QString Sete = "('MG','PR','RS','RJ','SC','SP')";
  Sql("update estado set picmsinter='12',pfcpufdest=2 where codigo not in " + Sete, BancoRede);
  Sql("update estado set picmsinter='7',pfcpufdest=2 where codigo in " + Sete, BancoRede);
}

}  // namespace

// cep: one postal code (CEP) with its street type, state, city, neighbourhood and street.
void TGenericoDb::CriaCep(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("cep", "varchar", "9");
  DefineCampo("TipoLogradouro", "varchar", "10");
  DefineCampo("Uf", "char", "2");
  DefineCampo("Cidade", "varchar", "30");
  DefineCampo("Bairro", "varchar", "30");
  DefineCampo("Logradouro", "varchar", "60");
  CriaArquivoSql("rede", "cep", Conexao);
  IndexaSql("rede", "cep", "cep", "cep", Conexao);
  IndexaSql("rede", "cep", "bairro", "bairro", Conexao);
}

// bairro: one neighbourhood name, the date and time it was stamped, and the delivery fee charged for deliveries to it
// (taxaentrega).
void TGenericoDb::CriaBairro(QObject*, TZConnection* Conexao) {
  DefineCampo("recno", "int");
  DefineCampo("bairro", "varchar", "30");
  DefineCampo("atualizado", "datetime");
  DefineCampo("taxaentrega", "double", "16,4");
  CriaArquivoSql("rede", "bairro", Conexao);
  IndexaSql("rede", "bairro", "Bairro", "Bairro", Conexao);
  ColheBairros(ConexaoRede(Conexao));
}

// logradouro: one street-type abbreviation offered when an address is typed.
void TGenericoDb::CriaLogradouro(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("logradouro", "varchar", "10");
  CriaArquivoSql("rede", "logradouro", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("logradouro", "recno", BancoRede))
    Semeia(BancoRede, "logradouro", "logradouro", {{"Rua"}, {"Trav"}, {"Av"}});
}

// cidade: one city name, the date and time it was stamped, and its city code (cidadecodigo). The IBGE
// municipalities missing from it come in first, so that the customers' cities are found among them.
void TGenericoDb::CriaCidade(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("cidade", "varchar", "40");
  DefineCampo("Atualizado", "datetime");
  DefineCampo("cidadecodigo", "varchar", "10");
  CriaArquivoSql("rede", "cidade", Conexao);
  IndexaSql("rede", "cidade", "cidade", "cidade", Conexao);
  IndexaSql("rede", "cidade", "cidadecodigo", "cidadecodigo", Conexao);
  PreencheMunicipios(ConexaoRede(Conexao));
  if (ChaveHalvani.isEmpty() && AtualizaCidades) AtualizaCidades();
}

// estado: one Brazilian state by its two-letter code (Codigo), plus "FN" for Fernando de Noronha and "EX" for abroad,
// with its ICMS rates, the substitution rate, the margins, and the interstate, sharing and poverty-fund rates of the
// NF-e's destination-state ICMS group.
void TGenericoDb::CriaEstado(QObject*, TZConnection* Conexao) {
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The interstate rates are filled once, when this check brings the column that holds them.
  const bool TinhaAliquotaPartilha = TemColuna(BancoRede, "estado", "picmsinterpart");
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "2");
  DefineCampo("Descricao", "varchar", "40");
  DefineCampo("IcmsVenda", "double", "8,2");
  DefineCampo("IcmsCompra", "double", "8,2");
  DefineCampo("IcmsSubstituicao", "double", "16,7");  // seven decimals; older tables are widened below
  DefineCampo("MargemLucroPresumida", "double", "8,2");
  DefineCampo("Mva", "double", "16,7");
  DefineCampo("picmsinterpart", "double", "10,4");
  DefineCampo("picmsinter", "double", "10,4");
  DefineCampo("pfcpufdest", "double", "10,4");
  CriaArquivoSql("rede", "estado", Conexao);
  IndexaSql("rede", "estado", "Codigo", "Codigo", Conexao);
  IndexaSql("rede", "estado", "Descricao", "Descricao", Conexao);
  AlteraTiposImposto("estado", BancoRede);
  if (Vazia("estado", "recno", BancoRede)) {
    Semeia(BancoRede, "estado", "Codigo,Descricao,IcmsVenda,IcmsCompra",
           {{"AM", "AMAZONAS", "18", "0"},
            {"PA", "PARÁ", "17", "0"},
            {"AC", "ACRE", "17", "0"},
            {"RO", "RONDÔNIA", "17.5", "0"},
            {"RR", "RORAIMA", "17", "0"},
            {"AP", "AMAPÁ", "18", "0"},
            {"MA", "MARANHÃO", "18", "0"},
            {"PI", "PIAUÍ", "17", "0"},
            {"CE", "CEARÁ", "17", "0"},
            {"RN", "RIO GRANDE DO NORTE", "18", "0"},
            {"PB", "PARAÍBA", "18", "0"},
            {"PE", "PERNAMBUCO", "18", "0"},
            {"AL", "ALAGOAS", "17", "0"},
            {"FN", "FERNANDO DE NORONHA", "18", "0"},
            {"SE", "SERGIPE", "18", "0"},
            {"BA", "BAHIA", "18", "0"},
            {"TO", "TOCANTINS", "18", "0"},
            {"RJ", "RIO DE JANEIRO", "18", "0"},
            {"SP", "SÃO PAULO", "18", "7"},
            {"MG", "MINAS GERAIS", "18", "0"},
            {"ES", "ESPÍRITO SANTO", "17", "0"},
            {"PR", "PARANÁ", "18", "0"},
            {"SC", "SANTA CATARINA", "17", "0"},
            {"RS", "RIO GRANDE DO SUL", "18", "0"},
            {"DF", "DISTRITO FEDERAL", "18", "0"},
            {"GO", "GOIÁS", "17", "7"},
            {"MT", "MATO GROSSO", "17", "0"},
            {"MS", "MATO GROSSO DO SUL", "17", "0"},
            {"EX", "EXTERIOR", "4", "0"}});
    PreencheAliquotasInterestaduais(BancoRede);
  } else if (!TinhaAliquotaPartilha) {
    PreencheAliquotasInterestaduais(BancoRede);
  }
}

// pais: one country with its own key id_pais and a country code.
void TGenericoDb::CriaPais(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_pais", "int");
  DefineCampo("codigo", "varchar", "5");
  DefineCampo("pais", "varchar", "50");
  CriaArquivoSql("rede", "pais", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("pais", "recno", BancoRede))
    Semeia(BancoRede, "pais", "pais,codigo", {{"BRASIL", "1058"}, {"JAPÃO", ""}, {"ANGOLA", ""}});
  // Brazil is the country of every note's issuer: a register without it, or
  // without its code, refuses them.
  if (Valor(BancoRede, "select recno from pais where pais='BRASIL' limit 1").isEmpty())
    Semeia(BancoRede, "pais", "pais,codigo", {{"BRASIL", "1058"}});
  SqlRepete("update pais set codigo='1058' where pais='BRASIL' and (codigo is null or codigo='')", BancoRede);
  SqlRepete("update pais set id_pais=recno where id_pais=0 or id_pais is null", BancoRede);
}
