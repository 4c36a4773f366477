// Table routines. Tax codes, the tax-burden table and the tax book tables.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/DadosReferencia.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

namespace {

// Nature codes are kept without the point (5102, not 5.102), in the register and
// wherever documents, products and the till settings hold them.
void TiraPontoNaturezas(TZConnection* BancoRede) {
  static const char* const Colunas[][2] = {{"natureza", "codigo"},         {"venda", "natureza"},
                                           {"vendadet", "natureza"},       {"os", "natureza"},
                                           {"osdet", "natureza"},          {"estoque", "natureza"},
                                           {"estoque", "naturezaentrada"}, {"configgeral", "caixacfopnfcecab"}};
  for (const auto& c : Colunas) {
    const QString Tabela = QLatin1String(c[0]), Coluna = QLatin1String(c[1]);
    Sql("UPDATE " + Tabela + " SET " + Coluna + " = REPLACE(" + Coluna + "," + Aspas(".") + "," + Aspas("") +
            ") where " + Coluna + " like '%.%'",
        BancoRede);
  }
}

}  // namespace

// tributo: one ICMS tax situation, coded as the goods' origin digit followed by the two-digit CST ("000" to "270"),
// with its description, default base reduction and rate, fiscal code, kind and substitution base modality; an empty
// Empresa shares it with every company.
void TGenericoDb::CriaTributo(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Codigo", "varchar", "4");
  DefineCampo("Descricao", "varchar", "70");
  DefineCampo("Reducao", "double", "10,4");
  DefineCampo("ICMS", "double", "10,4");
  DefineCampo("CodigoFiscal", "varchar", "5");
  DefineCampo("tipotributo", "varchar", "1");
  DefineCampo("modbcst", "int");
  CriaArquivoSql("rede", "tributo", Conexao);
  // Every item of a posting reads its code's rows.
  IndexaSql("rede", "tributo", "Codigo", "Codigo,Empresa", Conexao);
  PopularTributo();
}

// natureza: one nature of operation.
void TGenericoDb::CriaNatureza(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "5");
  DefineCampo("Descricao", "varchar", "400");
  DefineCampo("contanaliticacontabil", "varchar", "20");
  CriaArquivoSql("rede", "natureza", Conexao);
  IndexaSql("rede", "natureza", "Codigo", "codigo", Conexao);
  IndexaSql("rede", "natureza", "Descricao", "Descricao", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // An empty table is seeded once (the script, then the natures of a shop's usual
  // CFOPs it lacks); a table with rows is the shop's, natures it deleted included.
  if (Vazia("natureza", "recno", BancoRede)) {
    ExecutaScriptSemente(BancoRede, "natureza", "natureza.txt");
    PreencheNaturezas(BancoRede);
  } else {
    TiraPontoNaturezas(BancoRede);
  }
}

// natmovi: one pair of a nature-of-operation code (Codigo) and a movement type name (TipoMovimento).
void TGenericoDb::CriaNatMovi(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "5");
  DefineCampo("TipoMovimento", "varchar", "50");
  CriaArquivoSql("rede", "natmovi", Conexao);
  IndexaSql("rede", "natmovi", "Codigo", "codigo", Conexao);
  IndexaSql("rede", "natmovi", "TipoMovimento", "TipoMovimento", Conexao);
}

// impostoformula: one set of ICMS formulas of a company and CFOP, as expression texts.
void TGenericoDb::CriaImpostoFormula(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("empresa", "varchar", "15");
  DefineCampo("cfop", "varchar", "6");
  DefineCampo("baseicms", "varchar", "255");
  DefineCampo("valoricms", "varchar", "255");
  DefineCampo("baseicmsst", "varchar", "255");
  DefineCampo("valoricmsst", "varchar", "255");
  CriaArquivoSql("rede", "impostoformula", Conexao);
}

// tabcest: one CEST code (tax-substitution product code) with its item number in the official list (item), the NCM
// codes it covers (ncm) and its description; the product register looks a product's CEST up by its NCM.
void TGenericoDb::CriaTabCest(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("item", "varchar", "11");
  DefineCampo("cest", "varchar", "10");
  DefineCampo("ncm", "blob");
  DefineCampo("descricao", "blob");
  CriaArquivoSql("rede", "tabcest", Conexao);
  IndexaSql("rede", "tabcest", "cestitem", "item,cest", Conexao);
  IndexaSql("rede", "tabcest", "cestcest", "cest", Conexao);
}

// generoitem: one item genre of the PIS and COFINS bookkeeping (two digits, after the NCM chapter) and its description.
void TGenericoDb::CriaGeneroItem(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "2");
  DefineCampo("Descricao", "varchar", "170");
  CriaArquivoSql("rede", "generoitem", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("generoitem", "codigo", BancoRede))
    Semeia(BancoRede, "generoitem", "Codigo,Descricao",
           {{"00", "Serviço"},
            {"01", "Animais vivos"},
            {"02", "Carnes e miudezas, comestíveis"},
            {"03", "Peixes e crustáceos, moluscos e os outros invertebrados aquáticos"},
            {"04",
             "Leite e laticínios, ovos de aves, mel natural, produtos comestíveis de origem animal, não especificados"},
            {"05", "Outros produtos de origem animal, não especificados nem compreendidos em outros"},
            {"06", "Plantas vivas e produtos de floricultura"},
            {"07", "Produtos hortícolas, plantas, raízes e tubérculos, comestíveis"},
            {"08", "Frutas, cascas de cítricos e de melões"},
            {"09", "Café, chá, mate e especiarias"},
            {"17", "Açúcares e produtos de confeitaria"},
            {"26", "Minérios, escórias e cinzas"},
            {"31", "Adubos ou fertilizantes"},
            {"39", "Plásticos e suas obras"},
            {"48", "Papel e cartão, obras de pasta de celulose, de papel ou de cartão"},
            {"57", "Tapetes e outros revestimentos para pavimentos, de matérias têxteis"},
            {"83", "Obras diversas de metais comuns"},
            {"95", "Brinquedos, jogos, artigos para divertimento ou para esporte; suas partes e acessórios"},
            {"96", "Obras diversas"}});
}

// pisservico: one service code, an item of the service list ("1.01"), with its description.
void TGenericoDb::CriaPisServico(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "5");
  DefineCampo("Descricao", "varchar", "100");
  CriaArquivoSql("rede", "pisservico", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("pisservico", "codigo", BancoRede))
    Semeia(BancoRede, "pisservico", "Codigo,Descricao",
           {{"1", "Serviços de informática e congêneres"},
            {"1.01", "Análise e desenvolvimento de sistemas"},
            {"1.02", "Programação"},
            {"1.03", "Processamento de dados e congêneres"},
            {"1.04", "Elaboração de programas de computadores, inclusive de jogos eletrônicos"},
            {"3.03", "Cessão de direito de uso de marcas e de sinais de propaganda"},
            {"4.04", "Instrumentação cirúrgica"},
            {"4.12", "Odontologia"},
            {"4.19", "Bancos de sangue, leite, pele, olhos, óvulos, sêmen e congêneres"},
            {"40", "Serviços relativos a obras de arte sob encomenda"}});
}

// pisanp: one fuel or solvent product code of the petroleum agency (ANP), with its description.
void TGenericoDb::CriaPisAnp(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "22");
  DefineCampo("Descricao", "varchar", "100");
  CriaArquivoSql("rede", "pisanp", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("pisanp", "codigo", BancoRede))
    Semeia(BancoRede, "pisanp", "Codigo,Descricao",
           {{"740101001", "Aditivos para Gasolina"}, {"740101002", "Aditivos para Óleo diesel"}});
}

// pisretencao: one nature of PIS and COFINS withholding at source, with its description.
void TGenericoDb::CriaPisRetencao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "2");
  DefineCampo("Descricao", "varchar", "100");
  CriaArquivoSql("rede", "pisretencao", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("pisretencao", "codigo", BancoRede))
    Semeia(BancoRede, "pisretencao", "Codigo,Descricao",
           {{"01", "Retenção por Órgãos, Autarquias e Fundações Federais"},
            {"02", "Retenção por outras Entidades da Administração Pública Federal"},
            {"03", "Retenção por Pessoas Jurídicas de Direito Privado"},
            {"04", "Recolhimento por Sociedade Cooperativa"},
            {"05", "Retenção por Fabricante de Máquinas e Veículos"},
            {"99", "Outras Retenções"}});
}

// piscredito: one code of the base of a PIS and COFINS credit, with its description.
void TGenericoDb::CriaPisCredito(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "2");
  DefineCampo("Descricao", "varchar", "100");
  CriaArquivoSql("rede", "piscredito", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("piscredito", "codigo", BancoRede))
    Semeia(BancoRede, "piscredito", "Codigo,Descricao",
           {{"01", "Aquisição de bens para revenda"},
            {"02", "Aquisição de bens utilizados como insumo"},
            {"03", "Aquisição de serviços utilizados como insumo"},
            {"04", "Energia elétrica e térmica, inclusive sob a forma de vapor"},
            {"05", "Aluguéis de prédios"},
            {"06", "Aluguéis de máquinas e equipamentos"},
            {"07", "Armazenagem de mercadoria e frete na operação de venda"},
            {"08", "Contraprestações de arrendamento mercantil"},
            {"09", "Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado, depreciação"},
            {"10", "Máquinas, equipamentos e outros bens incorporados ao ativo imobilizado"},
            {"11", "Amortização e Depreciação de edificações e benfeitorias em imóveis"},
            {"12", "Devolução de Vendas Sujeitas à Incidência Não-Cumulativa"},
            {"13", "Outras Operações com Direito a Crédito"},
            {"14", "Atividade de Transporte de Cargas – Subcontratação"},
            {"15", "Atividade Imobiliária – Custo Incorrido de Unidade Imobiliária"},
            {"16", "Atividade Imobiliária – Custo Orçado de unidade não concluída"},
            {"17", "Atividade de Prestação de Serviços de Limpeza"},
            {"18", "Estoque de abertura de bens"}});
}

// tribpiscofins: one PIS and COFINS tax situation (CST) of a company (Empresa empty for every company), with its
// description, an exemption flag (isento), and the value and rate of PIS, COFINS and of their substitution forms.
void TGenericoDb::CriaTribpiscofins(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("Codigo", "varchar", "4");
  DefineCampo("Descricao", "varchar", "160");
  DefineCampo("isento", "varchar", "1");
  DefineCampo("valorpis", "double", "10,4");
  DefineCampo("aliquotapis", "double", "10,4");
  DefineCampo("valorcofins", "double", "10,4");
  DefineCampo("aliquotacofins", "double", "10,4");
  DefineCampo("valorpisst", "double", "10,4");
  DefineCampo("aliquotapisst", "double", "10,4");
  DefineCampo("valorcofinsst", "double", "10,4");
  DefineCampo("aliquotacofinsst", "double", "10,4");
  CriaArquivoSql("rede", "tribpiscofins", Conexao);
  IndexaSql("rede", "tribpiscofins", "empcodtrib", "empresa,Codigo", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  PreencheSituacoesPisCofins(BancoRede);
}

// Tribipi: one IPI tax situation with its description.
void TGenericoDb::CriaTribipi(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Codigo", "varchar", "4");
  DefineCampo("Descricao", "varchar", "70");
  CriaArquivoSql("rede", "tribipi", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("tribipi", "codigo", BancoRede))
    Semeia(BancoRede, "tribipi", "Codigo,Descricao",
           {{"00", "Entrada com recuperação de crédito"},
            {"01", "Entrada tributada com alíquota zero"},
            {"02", "Entrada isenta"},
            {"03", "Entrada não-Tributada"},
            {"04", "Entrada imune"},
            {"05", "Entrada com suspensão"},
            {"49", "Outras entradas"},
            {"50", "Saída tributada"},
            {"51", "Saída tributada com alíquota zero"},
            {"52", "Saída isenta"},
            {"53", "Saída não-Tributada"},
            {"54", "Saída imune"},
            {"55", "Saída com suspensão"},
            {"99", "Outras saídas"}});
}

// ipi: one IPI tax situation (CST) with its description.
void TGenericoDb::CriaIpi(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("CodigoIpi", "varchar", "2");
  DefineCampo("DescricaoIpi", "varchar", "50");
  CriaArquivoSql("rede", "ipi", Conexao);
  IndexaSql("rede", "ipi", "CodigoIpi", "CodigoIpi", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("ipi", "recno", BancoRede))
    Semeia(BancoRede, "ipi", "CodigoIpi,DescricaoIpi",
           {{"01", "Entrada tributada com alíquota zero"},
            {"02", "Entrada isenta"},
            {"03", "Entrada não tributada"},
            {"04", "Entrada imune"},
            {"05", "Entrada com suspensão"},
            {"51", "Saída tributada com alíquota zero"},
            {"52", "Saída isenta"},
            {"53", "Saída não tributada"},
            {"54", "Saída imune"},
            {"55", "Saída com suspensão"}});
}

// ibptax: one line of the published IBPT tax-burden file of a state.
void TGenericoDb::CriaIbptax(const QString& Sufixo) {
  // A complete table is kept; one that lacks its code column is made again, empty,
  // and one without its key gets it, with the rows it holds. A refusal of the
  // server is shown and logged, and the start goes on.
  const QString Tabela = QStringLiteral("ibptax") + Sufixo.toLower();
  if (!NomeSimples(Tabela)) return;
  TZConnection* c = ConexaoLocal();
  if (ExisteCampo(c, Tabela, "codigo") == 2) {
    if (ExisteCampo(c, Tabela, "recno") != 2)
      SqlLocalMostra("alter table " + Tabela + " add recno int NOT NULL AUTO_INCREMENT PRIMARY KEY FIRST");
    return;
  }
  SqlLocalMostra("drop table if exists " + Tabela);
  SqlLocalMostra(SqlCriaIbptax(Tabela));
}

// spedF100: one entry of record F100 of the EFD-Contribuições (another operation that generates contributions or
// credits) of a company, with its PIS and COFINS base, rate and amount.
void TGenericoDb::CriaSpedF100(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("DT_OPER", "date");
  DefineCampo("IND_OPER", "varchar", "1");
  DefineCampo("COD_ITEM", "varchar", "22");
  DefineCampo("COD_PART", "varchar", "60");
  DefineCampo("VL_OPER", "double", "14,2");
  DefineCampo("CST_PIS", "varchar", "2");
  DefineCampo("VL_BC_PIS", "double", "14,2");
  DefineCampo("ALIQ_PIS", "double", "8,4");
  DefineCampo("VL_PIS", "double", "14,2");
  DefineCampo("CST_COFINS", "varchar", "2");
  DefineCampo("VL_BC_COFINS", "double", "14,2");
  DefineCampo("ALIQ_COFINS", "double", "8,4");
  DefineCampo("VL_COFINS", "double", "14,2");
  DefineCampo("NAT_BC_CRED", "varchar", "2");
  DefineCampo("IND_ORIG_CRED", "varchar", "1");
  DefineCampo("COD_CTA", "varchar", "60");
  DefineCampo("COD_CCUS", "varchar", "60");
  DefineCampo("DESC_DOC_OPER", "longblob");
  CriaArquivoSql("rede", "spedf100", Conexao);
}

// spedF120: one entry of record F120 (credits on the depreciation or amortisation of fixed assets) of a company and
// month (MesAno), with the asset, the month's depreciation and the PIS and COFINS fields.
void TGenericoDb::CriaSpedF120(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("MesAno", "varchar", "7");
  DefineCampo("NAT_BC_CRED", "varchar", "2");
  DefineCampo("IDENT_BEM_IMOB", "varchar", "2");
  DefineCampo("IND_ORIG_CRED", "varchar", "1");
  DefineCampo("IND_UTIL_BEM_IMOB", "varchar", "1");
  DefineCampo("VL_OPER_DEP", "double", "14,2");
  DefineCampo("PARC_OPER_NAO_BC_CRED", "double", "14,2");
  DefineCampo("CST_PIS", "varchar", "2");
  DefineCampo("VL_BC_PIS", "double", "14,2");
  DefineCampo("ALIQ_PIS", "double", "8,4");
  DefineCampo("VL_PIS", "double", "14,2");
  DefineCampo("CST_COFINS", "varchar", "2");
  DefineCampo("VL_BC_COFINS", "double", "14,2");
  DefineCampo("ALIQ_COFINS", "double", "8,4");
  DefineCampo("VL_COFINS", "double", "14,2");
  DefineCampo("COD_CTA", "varchar", "60");
  DefineCampo("COD_CCUS", "varchar", "60");
  DefineCampo("DESC_BEM_IMOB", "longblob");
  CriaArquivoSql("rede", "spedf120", Conexao);
}

// spedF130: one entry of record F130 (credits on the acquisition value of fixed assets) of a company and month.
void TGenericoDb::CriaSpedF130(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("MesAno", "varchar", "7");
  DefineCampo("NAT_BC_CRED", "varchar", "2");
  DefineCampo("IDENT_BEM_IMOB", "varchar", "2");
  DefineCampo("IND_ORIG_CRED", "varchar", "1");
  DefineCampo("IND_UTIL_BEM_IMOB", "varchar", "1");
  DefineCampo("MES_OPER_AQUIS", "varchar", "7");
  DefineCampo("VL_OPER_AQUIS", "double", "14,2");
  DefineCampo("PARC_OPER_NAO_BC_CRED", "double", "14,2");
  DefineCampo("VL_BC_CRED", "double", "14,2");
  DefineCampo("IND_NR_PARC", "varchar", "1");
  DefineCampo("CST_PIS", "varchar", "2");
  DefineCampo("VL_BC_PIS", "double", "14,2");
  DefineCampo("ALIQ_PIS", "double", "8,4");
  DefineCampo("VL_PIS", "double", "14,2");
  DefineCampo("CST_COFINS", "varchar", "2");
  DefineCampo("VL_BC_COFINS", "double", "14,2");
  DefineCampo("ALIQ_COFINS", "double", "8,4");
  DefineCampo("VL_COFINS", "double", "14,2");
  DefineCampo("COD_CTA", "varchar", "60");
  DefineCampo("COD_CCUS", "varchar", "60");
  DefineCampo("DESC_BEM_IMOB", "longblob");
  CriaArquivoSql("rede", "spedf130", Conexao);
}

// spedF600: one entry of record F600 (contributions withheld at source) of a company.
void TGenericoDb::CriaSpedF600(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("IND_NAT_RET", "varchar", "2");
  DefineCampo("DT_RET", "date");
  DefineCampo("VL_BC_RET", "double", "14,4");
  DefineCampo("VL_RET", "double", "14,2");
  DefineCampo("COD_REC", "varchar", "4");
  DefineCampo("IND_NAT_REC", "varchar", "1");
  DefineCampo("CNPJ", "varchar", "20");
  DefineCampo("VL_RET_PIS", "double", "14,2");
  DefineCampo("VL_RET_COFINS", "double", "14,2");
  DefineCampo("IND_DEC", "varchar", "1");
  CriaArquivoSql("rede", "spedf600", Conexao);
}

// spedF700: one entry of record F700 (deductions) of a company and month.
void TGenericoDb::CriaSpedF700(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("MesAno", "varchar", "7");
  DefineCampo("IND_ORI_DED", "varchar", "2");
  DefineCampo("IND_NAT_DED", "varchar", "1");
  DefineCampo("VL_DED_PIS", "double", "14,2");
  DefineCampo("VL_DED_COFINS", "double", "14,2");
  DefineCampo("VL_BC_OPER", "double", "14,2");
  DefineCampo("CNPJ", "varchar", "20");
  DefineCampo("INF_COMP", "varchar", "90");
  CriaArquivoSql("rede", "spedf700", Conexao);
}

// spedF800: one entry of record F800 (credits from corporate events) of a company.
void TGenericoDb::CriaSpedF800(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("IND_NAT_EVEN", "varchar", "2");
  DefineCampo("DT_EVEN", "date");
  DefineCampo("CNPJ_SUCED", "varchar", "20");
  DefineCampo("PA_CONT_CRED", "varchar", "7");
  DefineCampo("COD_CRED", "varchar", "3");
  DefineCampo("VL_CRED_PIS", "double", "14,2");
  DefineCampo("VL_CRED_COFINS", "double", "14,2");
  DefineCampo("PER_CRED_CIS", "double", "6,2");
  CriaArquivoSql("rede", "spedf800", Conexao);
}

// sped1: one entry of the credit control of the PIS and COFINS bookkeeping (caption "Registro 1") of a company and
// month, from the credit determined down to the final balance.
void TGenericoDb::CriaSped1(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("MesAno", "varchar", "7");
  DefineCampo("PER_APU_CRED", "varchar", "6");
  DefineCampo("ORIG_CRED", "varchar", "2");
  DefineCampo("CNPJ_SUC", "varchar", "20");
  DefineCampo("COD_CRED", "varchar", "3");
  DefineCampo("VL_CRED_APU", "double", "14,2");
  DefineCampo("VL_CRED_EXT_APU", "double", "14,2");
  DefineCampo("VL_TOT_CRED_APU", "double", "14,2");
  DefineCampo("VL_CRED_DESC_PA_ANT", "double", "14,2");
  DefineCampo("VL_CRED_PER_PA_ANT", "double", "14,2");
  DefineCampo("VL_CRED_DCOMP_PA_ANT", "double", "14,2");
  DefineCampo("SD_CRED_DISP_EFD", "double", "14,2");
  DefineCampo("VL_CRED_DESC_EFD", "double", "14,2");
  DefineCampo("VL_CRED_PER_EFD", "double", "14,2");
  DefineCampo("VL_CRED_DCOMP_EFD", "double", "14,2");
  DefineCampo("VL_CRED_TRANS", "double", "14,2");
  DefineCampo("VL_CRED_OUT", "double", "14,2");
  DefineCampo("SLD_CRED_FIM", "double", "14,2");
  CriaArquivoSql("rede", "sped1", Conexao);
}

// spedE520_E530: one entry of the IPI apportionment of a company and date, of record E520 or of its adjustment record
// E530 as registro tells.
void TGenericoDb::CriaSpedE520_E530(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Data", "date");
  DefineCampo("registro", "varchar", "10");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("VL_SD_ANT_IPI", "double", "14,2");
  DefineCampo("VL_DEB_IPI", "double", "14,2");
  DefineCampo("VL_CRED_IPI", "double", "14,2");
  DefineCampo("VL_OD_IPI", "double", "14,2");
  DefineCampo("VL_OC_IPI", "double", "14,2");
  DefineCampo("VL_SC_IPI", "double", "14,2");
  DefineCampo("VL_SD_IPI", "double", "14,2");
  DefineCampo("IND_AJ", "int");
  DefineCampo("VL_AJ", "double", "14,2");
  DefineCampo("COD_AJ", "varchar", "3");
  DefineCampo("IND_DOC", "int");
  DefineCampo("NUM_DOC", "varchar", "22");
  DefineCampo("DESCR_AJ", "varchar", "60");
  CriaArquivoSql("rede", "spede520_e530", Conexao);
  IndexaSql("rede", "spede520_e530", "EmpData", "Empresa,Data", Conexao);
  IndexaSql("rede", "spede520_e530", "EmpReg", "Empresa,registro", Conexao);
}

// sped1200_1210: one entry of the control of extra-apportionment ICMS credits of a company and date, of record 1200 or
// of its usage record 1210 as registro tells.
void TGenericoDb::CriaSped1200_1210(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Data", "date");
  DefineCampo("registro", "varchar", "10");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("COD_AJ_APUR", "varchar", "8");
  DefineCampo("SLD_CRED", "double", "14,2");
  DefineCampo("CRED_APR", "double", "14,2");
  DefineCampo("CRED_RECEB", "double", "14,2");
  DefineCampo("CRED_UTIL", "double", "14,2");
  DefineCampo("SLD_CRED_FIM", "double", "14,2");
  DefineCampo("TIPO_UTIL", "varchar", "4");
  DefineCampo("NR_DOC", "varchar", "40");
  DefineCampo("VL_CRED_UTIL", "double", "14,2");
  CriaArquivoSql("rede", "sped1200_1210", Conexao);
  IndexaSql("rede", "sped1200_1210", "EmpData", "Empresa,Data", Conexao);
  IndexaSql("rede", "sped1200_1210", "EmpReg", "Empresa,registro", Conexao);
}

// registroe250: one ICMS substitution obligation to pay (record E250) of a company and state.
void TGenericoDb::CriaRegistroE250(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("uf", "varchar", "2");
  DefineCampo("cod_or", "varchar", "15");
  DefineCampo("empresa", "varchar", "15");
  DefineCampo("vl_or", "double", "16,4");
  DefineCampo("dt_vcto", "date");
  DefineCampo("cod_rec", "varchar", "30");
  DefineCampo("num_proc", "varchar", "15");
  DefineCampo("mes_ref", "varchar", "7");
  DefineCampo("ind_proc", "varchar", "30");
  DefineCampo("proc", "varchar", "100");
  DefineCampo("txt_compl", "varchar", "100");
  CriaArquivoSql("rede", "registroe250", Conexao);
  IndexaSql("rede", "registroe250", "EmpNum", "Empresa,dt_vcto", Conexao);
}

// registroe116: one own ICMS obligation to pay (record E116) of a company.
void TGenericoDb::CriaRegistroE116(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("cod_or", "varchar", "15");
  DefineCampo("empresa", "varchar", "15");
  DefineCampo("vl_or", "double", "16,4");
  DefineCampo("dt_vcto", "date");
  DefineCampo("cod_rec", "varchar", "30");
  DefineCampo("num_proc", "varchar", "15");
  DefineCampo("mes_ref", "varchar", "7");
  DefineCampo("ind_proc", "varchar", "30");
  DefineCampo("proc", "varchar", "100");
  DefineCampo("txt_compl", "varchar", "100");
  CriaArquivoSql("rede", "registroe116", Conexao);
  IndexaSql("rede", "registroe116", "EmpNum", "Empresa,dt_vcto", Conexao);
}

// k280: one stock correction date of a company (record K280 of the production and stock block).
void TGenericoDb::Criak280(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_empresa", "int");
  DefineCampo("data_ref_est", "date");
  CriaArquivoSql("rede", "k280", Conexao);
  IndexaSql("rede", "k280", "DataId", "id_empresa,data_ref_est", Conexao);
}

// k280detalhe: one corrected product of a k280 row (id_k280 is its recno).
void TGenericoDb::Criak280Detalhe(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_k280", "int");
  DefineCampo("id_estoque", "int");
  DefineCampo("qtde_cor_pos", "double", "14,4");
  DefineCampo("qtde_cor_neg", "double", "14,4");
  DefineCampo("ind_est", "int");
  DefineCampo("cod_part", "int");
  CriaArquivoSql("rede", "k280detalhe", Conexao);
  IndexaSql("rede", "k280detalhe", "idpesq", "id_k280", Conexao);
}

// sint60a: the totals of one fiscal printer (identified by its serial number NumeroSerie) for one Z reduction of a
// company, as Sintegra record 60A and its companions need them.
void TGenericoDb::CriaSint60A(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("NumeroSerie", "varchar", "20");
  DefineCampo("Emissao", "date");
  DefineCampo("EmissaoHora", "varchar", "6");
  DefineCampo("dataMovimento", "date");
  DefineCampo("Imp4", "double", "14,4");
  DefineCampo("Imp5", "double", "14,4");
  DefineCampo("Imp7", "double", "14,4");
  DefineCampo("Imp12", "double", "14,4");
  DefineCampo("Imp13", "double", "14,4");
  DefineCampo("Imp17", "double", "14,4");
  DefineCampo("Imp18", "double", "14,4");
  DefineCampo("Imp19", "double", "14,4");
  DefineCampo("Imp20", "double", "14,4");
  DefineCampo("Imp25", "double", "14,4");
  DefineCampo("Imp27", "double", "14,4");
  DefineCampo("ImpSubs", "double", "14,4");
  DefineCampo("ImpIsento", "double", "14,4");
  DefineCampo("ImpNaoIncidente", "double", "14,4");
  DefineCampo("ImpDesconto", "double", "14,4");
  DefineCampo("ImpISS", "double", "14,4");
  DefineCampo("ImpCancelamento", "double", "14,4");
  DefineCampo("NumeroSequencial", "varchar", "3");
  DefineCampo("PrimeiroCupom", "varchar", "6");
  DefineCampo("UltimoCupom", "varchar", "6");
  DefineCampo("ContadorZ", "varchar", "6");
  DefineCampo("ContadorReinicio", "varchar", "6");
  DefineCampo("VendaBruta", "double", "14,4");
  DefineCampo("TotalizadorGeral", "double", "14,4");
  DefineCampo("NumeroFabricacao", "varchar", "20");
  DefineCampo("Numero_Usuario", "varchar", "20");
  DefineCampo("mf_adicional", "varchar", "1");
  DefineCampo("Modelo_Ecf", "varchar", "20");
  DefineCampo("desc_issqn", "varchar", "1");
  DefineCampo("md5", "varchar", "255");
  CriaArquivoSql("rede", "sint60a", Conexao);
  Sql("update sint60a set dataMovimento=Emissao where dataMovimento is null or dataMovimento='0000-00-00'",
      ConexaoRede(Conexao));
}

// intervencao: one technical intervention on a fiscal printer of a customer.
void TGenericoDb::CriaIntervencao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("cliente", "varchar", "60");
  DefineCampo("Placa", "varchar", "25");
  DefineCampo("TipoEquipamento", "varchar", "10");
  DefineCampo("Coo1", "varchar", "20");
  DefineCampo("Coo2", "varchar", "20");
  DefineCampo("Cro1", "varchar", "20");
  DefineCampo("Cro2", "varchar", "20");
  DefineCampo("Crz1", "varchar", "20");
  DefineCampo("Crz2", "varchar", "20");
  DefineCampo("Nf1", "varchar", "20");
  DefineCampo("Nf2", "varchar", "20");
  DefineCampo("Gt1", "double", "16,4");
  DefineCampo("Gt2", "double", "16,4");
  DefineCampo("Bruta1", "double", "16,4");
  DefineCampo("Bruta2", "double", "16,4");
  DefineCampo("Cancelamento1", "double", "16,4");
  DefineCampo("Cancelamento2", "double", "16,4");
  DefineCampo("Desconto1", "double", "16,4");
  DefineCampo("Desconto2", "double", "16,4");
  DefineCampo("Acrescimo1", "double", "16,4");
  DefineCampo("Acrescimo2", "double", "16,4");
  DefineCampo("Isento1", "double", "16,4");
  DefineCampo("Isento2", "double", "16,4");
  DefineCampo("Substituicao1", "double", "16,4");
  DefineCampo("Substituicao2", "double", "16,4");
  DefineCampo("NaoTributado1", "double", "16,4");
  DefineCampo("NaoTributado2", "double", "16,4");
  DefineCampo("Iss1", "double", "16,4");
  DefineCampo("Iss2", "double", "16,4");
  DefineCampo("isstrib", "double", "16,4");
  DefineCampo("TribA1", "varchar", "20");
  DefineCampo("TribA2", "double", "16,4");
  DefineCampo("TribA3", "double", "16,4");
  DefineCampo("TribB1", "varchar", "20");
  DefineCampo("TribB2", "double", "16,4");
  DefineCampo("TribB3", "double", "16,4");
  DefineCampo("TribC1", "varchar", "20");
  DefineCampo("TribC2", "double", "16,4");
  DefineCampo("TribC3", "double", "16,4");
  DefineCampo("TribD1", "varchar", "20");
  DefineCampo("TribD2", "double", "16,4");
  DefineCampo("TribD3", "double", "16,4");
  DefineCampo("TribE1", "varchar", "20");
  DefineCampo("TribE2", "double", "16,4");
  DefineCampo("TribE3", "double", "16,4");
  DefineCampo("TribF1", "varchar", "20");
  DefineCampo("TribF2", "double", "16,4");
  DefineCampo("TribF3", "double", "16,4");
  DefineCampo("TribG1", "varchar", "20");
  DefineCampo("TribG2", "double", "16,4");
  DefineCampo("TribG3", "double", "16,4");
  DefineCampo("Numero1", "varchar", "20");
  DefineCampo("Numero2", "varchar", "20");
  DefineCampo("Numero3", "varchar", "20");
  DefineCampo("Numero4", "varchar", "20");
  DefineCampo("Numero5", "varchar", "20");
  DefineCampo("Numero6", "varchar", "20");
  DefineCampo("Cor1", "varchar", "20");
  DefineCampo("Cor2", "varchar", "20");
  DefineCampo("Cor3", "varchar", "20");
  DefineCampo("Cor4", "varchar", "20");
  DefineCampo("Cor5", "varchar", "20");
  DefineCampo("Cor6", "varchar", "20");
  DefineCampo("Local", "varchar", "40");
  DefineCampo("DataInicio", "date");
  DefineCampo("DataFim", "date");
  DefineCampo("Motivo", "varchar", "250");
  DefineCampo("Tecnico", "varchar", "40");
  DefineCampo("TecnicoExecutor", "varchar", "40");
  DefineCampo("EpromEtiqueta", "varchar", "20");
  DefineCampo("EpromVersao", "varchar", "20");
  CriaArquivoSql("rede", "intervencao", Conexao);
}
