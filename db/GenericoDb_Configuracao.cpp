// Table routines. Network-wide settings: the general row, the option tree, fiscal and SPED settings and the settings of
// each trade module.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/ConfigFiscalPadrao.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

namespace {

// The first row of a new configgeral.
QString SementeConfigGeral() {
  const QString Moeda = QStringLiteral("R$");
  // These eight values fill the columns from pais to formatodata. Value and column are matched by
  // position alone, so an entry added, dropped or moved here needs the same change in the column
  // list at the end.
  const QStringList Valores = {"BRASIL",
                               "Configure Nome da Sua Empresa",
                               "Configure Endereço da sua Empresa",
                               "Configure Endereço da sua Empresa",
                               "Responsável / Vendedor",
                               "2",
                               "SALVADOR",
                               "dd/mm/yyyy"};
  // Twenty-six values for the columns from ajustecodigoposicao to DiasValidade. The first four lay
  // out the scale barcode: the code starts at 1 and takes 14 characters, so the quantity starts at
  // 1+14=15 and takes 6, ending at 20. The titles have to fit varchar(25); the longest, "Devolução
  // pro Fornecedor", has 24 characters.
  const QStringList Resto = {"1",
                             "14",
                             "15",
                             "6",
                             Moeda + " Venda",
                             Moeda + " Revenda",
                             Moeda + " Promoção",
                             Moeda + " Prom Revenda",
                             "Extra 1",
                             "Extra 2",
                             "Extra 3",
                             "Nota de Venda",
                             "Nota de Compra",
                             "Orçamento",
                             "Ordem de Serviço",
                             "Entrada Interna",
                             "Saída Interna",
                             "Pedido Cliente",
                             "Devolução do Cliente",
                             "Devolução pro Fornecedor",
                             "Configure dados para o Rodapé (1)",
                             "Configure dados para o Rodapé (2)",
                             "Extra 1",
                             "Extra 2",
                             "Extra 3",
                             "30"};
  QStringList Lista;
  for (const QString& v : Valores) Lista << Aspas(v);
  // Ninth value, for VendedorMovelDiasManterRegistro. It is added between the two lists and
  // without quotes, as a number for an int column.
  Lista << QStringLiteral("60");
  for (const QString& v : Resto) Lista << Aspas(v);
  // The tax codes a consumer note takes when its items carry none (other outgoing
  // operations), so that a new shop's first NFC-e is not refused for them; given
  // once, with the row: a code the shop empties later stays empty.
  for (const char* cst : {"99", "49", "49"}) Lista << Aspas(QLatin1String(cst));
  // The consumer note's CFOP: the seeded sale of goods bought from others.
  Lista << Aspas(QStringLiteral("5102"));
  // The column list and Lista must keep the same length, or MySQL refuses the insert: 8+1+26+3+1
  // gives 39 values for the 39 columns named.
  return QStringLiteral(
             "insert into configgeral (pais,empresa,enderecoempresa1,enderecoempresa2,titulovendedor,decimais,"
             "cidadeempresa,formatodata,VendedorMovelDiasManterRegistro,ajustecodigoposicao,ajustecodigocomprimento,"
             "ajusteqtdeposicao,ajusteqtdecomprimento,nomeprecovenda,nomeprecorevenda,nomeprecopromocao,"
             "nomeprecopromocaorevenda,nomeextra1,nomeextra2,nomeextra3,titulovenda,titulocompra,tituloorcamento,"
             "tituloordemservico,tituloentinterna,titulosaiinterna,titulopedido,titulodevcliente,titulodevfornecedor,"
             "Rodape1,Rodape2,NomeMovimentoExtra1,NomeMovimentoExtra2,NomeMovimentoExtra3,DiasValidade,cstipi,cstpis,"
             "cstcofins,caixacfopnfcecab)  VALUES (") +
         Lista.join(QLatin1Char(',')) + QLatin1Char(')');
}

// The pet services offered by a new pet clinic, one per line.
QString ServicosPet() {
  static const char* const Servicos[] = {"Tosa pente",
                                         "Tosa arredondada",
                                         "Tosa higienica",
                                         "Tosa total",
                                         "Tosa padrão",
                                         "Tosa bebê",
                                         "Tosa patas arredondada",
                                         "Tosa patas raspada",
                                         "Tosa patas Pom Pom",
                                         "Tosa face raspada",
                                         "Tosa face aparada",
                                         "Tosa topete",
                                         "Tosa orelha",
                                         "Tosa unha",
                                         "Tosa ouvido",
                                         "Banho unha",
                                         "Banho ouvido",
                                         "Banho inseticida",
                                         "Acessórios peitoral",
                                         "Acessorios guia",
                                         "Acessórios coleira"};
  QString Texto;
  // Each name is followed by CR LF, the last one too, so the text ends with a line break and a
  // reader that splits it on line breaks finds an empty piece at the end.
  for (const char* s : Servicos) Texto += QString::fromUtf8(s) + "\r\n";
  return Texto;
}

// Reference ranges of the blood count and biochemistry of dogs and cats.
QString ReferenciasPet() {
  // Each row holds the end of a column name, the text for dogs and the text for cats. The name is
  // completed with a prefix below and has to match a column defined in CriaConfigPet:
  // Referitrocitos becomes HemoCaoReferitrocitos and HemoGatoReferitrocitos. A new row needs both
  // columns there, or the whole update that uses this text fails.
  static const char* const Hemo[][3] = {{"Referitrocitos", "Ref: 5,5 a 8,5 ", "Ref: 5,1 a 10,0 "},
                                        {"Refhematocrito", "Ref: 37 a 55 ", "Ref: 24 a 45 "},
                                        {"RefHemoglobina", "Ref: 12 a 18 ", "Ref: 8,0 a 18,0 "},
                                        {"RefVcm", "Ref: 60 a 67 ", "Ref: 39 a 55 "},
                                        {"RefHcm", "Ref: 19,0 a 23,0 ", "Ref: 13,0 a 17,0 "},
                                        {"RefChcm", "Ref: 32,0 a 36,0 ", "Ref: 30,0 a 36,0 "},
                                        {"Refproteinas", "Ref: 6,0 a 8,0 ", "Ref: 6,0 a 8,0 "},
                                        {"RefPlaquetas", "Ref: 175.000 a 500.000 ", "Ref: 175.000 a 500.000 "},
                                        {"RefLeucocitos", "Ref: 6.000 a 17.000 ", "Ref: 5.500 a 19.500 "},
                                        {"RefMetamielocitos", "Ref: raros ", "Ref: raros "},
                                        {"RefBastonetes", "Ref: 0 a 30 ", "Ref: 0 a 30,0 "},
                                        {"Refsegmentados", "Ref: 3.000 a 11.500 ", "Ref: 2.500 a 12.500 "},
                                        {"RefLinfocitos", "Ref: 1.000 a 4.800 ", "Ref: 1.500 a 7.000 "},
                                        {"RefLinfocitosatipicos", "Ref: raros ", "Ref: raros "},
                                        {"RefMonocitos", "Ref: 150 a 1.350 ", "Ref: 0 a 850 "},
                                        {"RefEosinofilos", "Ref: 100 a 1.250 ", "Ref: 0 a 1.500 "},
                                        {"RefBasofilos", "Ref: raros ", "Ref: raros "},
                                        {"RefHemacias", "", " "}};
  // Same layout as Hemo, with the prefixes BioCao and BioGato. The names are kept exactly as the
  // columns are spelled, Refbilirrubinadiret included; changing one here alone would make the
  // update name an unknown column. The texts include unit and method and must fit varchar(80).
  static const char* const Bio[][3] = {
      {"Refcreatina", "Ref: 0,5 a 1,5 mg/dL  met: Cinética ", "Ref: 0,8 a 1,8 mg/dL  met: Cinética "},
      {"Refureia", "Ref: 21,4 a 59,92 mg/dL  met: Cinética ", "Ref: 42,8 a 64,2 mg/dL  met: Cinética "},
      {"Reffosforo", "Ref: 0,84 a 2,00 mmol/L  met: UV ", "Ref: 1,45 a 2,61 mmol/L  met: UV "},
      {"Refsodio", " Ref: 141,1 a 152,3 mmol/L  met: Fotometria de Chama ",
       "Ref: 147 a 156 mmol/L  met: Fotometria de Chama "},
      {"Refpotassio", "Ref: 4,37 a 5,65 mmol/L   met: Fotometria de Chama ",
       "Ref: 4,0 a 4,5 mmol/L   met: Fotometria de Chama "},
      {"Refglicose", "Ref: 70 a 110 mg/dL  met: Enzimático ", "Ref: 70 a 110 mg/dL  met: Enzimático "},
      {"Refcolesterol", "Ref: 135 a 270 md/dL  met: Enzimático ", "Ref: 95 a 130 md/dL  met: Enzimático "},
      {"RefAlbumina", "Ref: 2,6 a 3,3 g/dL  met: Verde de Bromocresol ",
       "Ref: 2,1 a 3,3 g/dL  met: Verde de Bromocresol "},
      {"Refalt", "Ref: 4,8 a 24 Ul/L   met: Cinética ", "Ref: 6 a 83 Ul/L   met: Cinética "},
      {"Refast", "Ref: 6,2 a 19,2 Ul/L  met: Cinética ", "Ref: 6 a 83 Ul/L  met: Cinética "},
      {"Reffosfatase", "Ref: 20 a 156 Ul/L  met: Cinética ", "Ref: 25 a 93 Ul/L  met: Cinética "},
      {"Refbilirrubinatotal", "Ref: 0,10 a 0,30 mg/dL  met: Sims-Horn ", "Ref: 0,15 a 0,20 mg/dL  met: Sims-Horn "},
      {"Refbilirrubinadiret", "Ref: 0,06 a 0,12  met: Sims-Horn ", "Ref: 0 a 0,06  met: Sims-Horn "},
      {"Refbilirrubinaindireta", "Ref: 0,01 a 0,49 mg/dL  met: Sims-Horn ", "Ref: 0 a 0,23 mg/dL  met: Sims-Horn "}};
  QStringList Cao, Gato;
  // One table row yields two assignments, one per species. The first row sets
  // HemoCaoReferitrocitos to the quoted 5,5 a 8,5 text for dogs and HemoGatoReferitrocitos to the
  // 5,1 a 10,0 text for cats.
  for (const auto& h : Hemo) {
    Cao << "HemoCao" + QString::fromUtf8(h[0]) + "=" + Aspas(QString::fromUtf8(h[1]));
    Gato << "HemoGato" + QString::fromUtf8(h[0]) + "=" + Aspas(QString::fromUtf8(h[2]));
  }
  QStringList BioCao, BioGato;
  for (const auto& b : Bio) {
    BioCao << "BioCao" + QString::fromUtf8(b[0]) + "=" + Aspas(QString::fromUtf8(b[1]));
    BioGato << "BioGato" + QString::fromUtf8(b[0]) + "=" + Aspas(QString::fromUtf8(b[2]));
  }
  // Comes back as a bare list for the set clause of an update, without set or where: 18 rows and
  // 14 rows, twice each, make 64 assignments, as many as the reference columns of configpet.
  return (Cao + Gato + BioCao + BioGato).join(',');
}

}  // namespace

// cfblob: one row per option of the network-wide settings tree.
void TGenericoDb::CriaCfBlob(QObject*, TZConnection* Conexao) { CriaCfBlobNaVez(Conexao, nullptr); }

// Does the work of CriaCfBlob, which calls it with a null Vez; CriaConfigGeralNaVez passes on the
// one it was given. Vez is not used here except to be handed to MontaConfiguracaoGlobal, so a
// caller that has one must pass it for it to reach that routine.
void TGenericoDb::CriaCfBlobNaVez(TZConnection* Conexao, VezTravaRede* Vez) {
  // Stands where the other routines make their DefineCampo calls, so it has to come before
  // CriaArquivoSql like them.
  CamposOpcoes();
  CriaArquivoSql("rede", "cfblob", Conexao);
  IndexaSql("rede", "cfblob", "Id_cfblob", "Id_cfblob", Conexao);
  IndexaSql("rede", "cfblob", "cfblobnome", "nome", Conexao);
  // The four levels of an option's place in the tree, outermost first, so the index also serves a
  // search by the first level, or by the first two or three.
  IndexaSql("rede", "cfblob", "cfblobTot", "principal,secundario,terciario,quaternario", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Filling happens only for a table without rows, so options a shop already has are left alone by
  // this routine.
  if (Vazia("cfblob", "recno", BancoRede)) {
    // CatalogoOpcoesRede may be unset, hence the test before the call. Without it the tree is
    // filled from an empty list.
    PreencheOpcoesRede(BancoRede, CatalogoOpcoesRede ? CatalogoOpcoesRede() : QStringList());
    // An option's id is its own row number, so the ids can be given only once the rows exist: the
    // row with recno 7 and no id gets id_cfblob 7. Rows that came with an id keep it.
    Sql("update cfblob set id_cfblob=recno where id_cfblob is null or id_cfblob=''", BancoRede, true);
    // A tree just filled is brought in step with the catalogue; an existing one is
    // reconciled by the general settings check.
    if (MontaConfiguracaoGlobal) MontaConfiguracaoGlobal(false, Vez);
  }
}

// configgeral: the single row of network-wide settings.
void TGenericoDb::CriaConfigGeral(QObject*, TZConnection* Conexao) { CriaConfigGeralNaVez(Conexao, nullptr); }

// Does the work of CriaConfigGeral, which passes a null Vez. The order matters: the table and its
// first row, then the option tree, then MontaConfiguracaoGlobal with both in place, and last the
// defaults for columns still empty in the first row. Vez is only passed on, to CriaCfBlobNaVez and
// MontaConfiguracaoGlobal.
void TGenericoDb::CriaConfigGeralNaVez(TZConnection* Conexao, VezTravaRede* Vez) {
  DefineCampo("Recno", "int");
  // Holds up to 4 GB in MySQL, where the blob columns below stop at 65,535 bytes; a text that may
  // outgrow that belongs in a longblob.
  DefineCampo("Configuracao", "longblob");
  DefineCampo("pastaprojeto", "varchar", "100");
  DefineCampo("pastaata", "varchar", "100");
  DefineCampo("pastaatendimento", "varchar", "100");
  DefineCampo("pastawordtipo", "char", "1");
  DefineCampo("VendaMemo", "blob");
  DefineCampo("VendaClientePadrao", "varchar", "60");
  DefineCampo("DescontoMaximo", "double", "10,4");
  // The change and the quantity of one item above which the till asks for a
  // confirmation (empty: R$ 1.000,00 and 1.000 units; 0: never asks).
  DefineCampo("caixatrococonfirmar", "double", "16,4");
  // The seed names neither of the two limits, so a new shop starts with null in both, which is not
  // the same as the 0 that switches the question off.
  DefineCampo("caixaqtdeconfirmar", "double", "12,3");
  DefineCampo("TituloVenda", "varchar", "25");
  DefineCampo("TituloCompra", "varchar", "25");
  DefineCampo("TituloOrcamento", "varchar", "25");
  DefineCampo("TituloOrdemServico", "varchar", "25");
  DefineCampo("TituloEntInterna", "varchar", "25");
  DefineCampo("TituloSaiInterna", "varchar", "25");
  DefineCampo("TituloPedido", "varchar", "25");
  DefineCampo("TituloDevCliente", "varchar", "25");
  DefineCampo("TituloDevFornecedor", "varchar", "25");
  DefineCampo("MetodoAproximacao", "char", "1");
  DefineCampo("NfesRps", "longblob");
  DefineCampo("PerINSS", "double", "16,4");
  DefineCampo("PerPIS", "double", "16,4");
  DefineCampo("PerCOFINS", "double", "16,4");
  DefineCampo("PerCSLL", "double", "16,4");
  DefineCampo("PerIrrf", "double", "16,4");
  DefineCampo("IssPadrao", "double", "10,4");
  DefineCampo("NotaFiscalQtdeItens", "int");
  DefineCampo("Obs1", "varchar", "50");
  DefineCampo("Obs2", "varchar", "50");
  DefineCampo("Obs3", "varchar", "50");
  DefineCampo("Obs4", "varchar", "50");
  DefineCampo("Obs5", "varchar", "50");
  DefineCampo("Obs6", "varchar", "50");
  DefineCampo("LucroMinimoVenda", "double", "16,4");
  DefineCampo("TituloGrade1", "varchar", "30");
  DefineCampo("TituloGrade2", "varchar", "30");
  DefineCampo("NomePrecoVenda", "varchar", "30");
  DefineCampo("NomePrecoRevenda", "varchar", "30");
  DefineCampo("NomePrecoPromocao", "varchar", "30");
  DefineCampo("NomePrecoPromocaoRevenda", "varchar", "30");
  DefineCampo("NomeExtra1", "varchar", "10");
  DefineCampo("NomeExtra2", "varchar", "10");
  DefineCampo("NomeExtra3", "varchar", "10");
  DefineCampo("CompraMensagem", "varchar", "90");
  DefineCampo("CompraDados", "varchar", "90");
  DefineCampo("CstIpi", "varchar", "4");
  DefineCampo("CstPis", "varchar", "4");
  DefineCampo("CstCofins", "varchar", "4");
  // Missing from the seed: a new row gets its value from the update near the end of the same run.
  DefineCampo("MetodoCustoMedio", "varchar", "20");
  DefineCampo("VendedorMovelDiasManterRegistro", "int");
  DefineCampo("ServicoFuncionario", "varchar", "20");
  DefineCampo("ClientePadrao", "varchar", "60");
  DefineCampo("DescartarDigitos", "int");
  DefineCampo("ServicoMemo", "blob");
  DefineCampo("FantasiaEmpresa", "varchar", "60");
  DefineCampo("CnpjEmpresa", "varchar", "30");
  DefineCampo("InscricaoEstadualEmpresa", "varchar", "30");
  DefineCampo("InscricaoMunicipal", "varchar", "20");
  DefineCampo("Atividade", "varchar", "20");
  DefineCampo("RazaoSocial", "varchar", "35");
  DefineCampo("SiglaEstado", "varchar", "2");
  DefineCampo("FaxEstado", "varchar", "20");
  DefineCampo("Endereco", "varchar", "34");
  DefineCampo("Numero", "varchar", "5");
  DefineCampo("Complemento", "varchar", "22");
  DefineCampo("Bairro", "varchar", "15");
  DefineCampo("Cep", "varchar", "10");
  DefineCampo("Contato", "varchar", "28");
  DefineCampo("Telefone", "varchar", "20");
  DefineCampo("FormulaCalculo", "blob");
  DefineCampo("FormulaCalculoPro", "longblob");
  DefineCampo("FormulaCalculoProRev", "longblob");
  DefineCampo("Natureza", "varchar", "40");
  DefineCampo("CodigoConvenio", "varchar", "1");
  DefineCampo("CodigoNatureza", "varchar", "1");
  DefineCampo("CodigoArquivo", "varchar", "1");
  DefineCampo("Conta", "varchar", "60");
  DefineCampo("Senha", "varchar", "255");  // kept through the secret store
  DefineCampo("Servidor", "varchar", "60");
  DefineCampo("emailporta", "varchar", "10");
  DefineCampo("emailprotocolossl", "varchar", "30");
  // A shop mail server's own certificate, accepted for that host by its SHA-256.
  DefineCampo("emailexcecaoservidor", "varchar", "60");
  // A SHA-256 is 64 characters in hexadecimal, or 95 with a colon between its 32 bytes (64+31),
  // and both fit.
  DefineCampo("emailexcecaosha256", "varchar", "100");
  DefineCampo("Livre1", "varchar", "130");
  DefineCampo("Rodape1", "varchar", "100");
  DefineCampo("Rodape2", "varchar", "100");
  DefineCampo("DiasValidade", "int");
  // Its default in this routine sits in the last update, which runs for a row without a seller's
  // title. The seed sets that title, so a row made by the seed gets no clinic kind from either
  // statement.
  DefineCampo("TipoClinica", "varchar", "50");
  DefineCampo("Diasreservacancelar", "int");
  DefineCampo("pais", "varchar", "50");
  DefineCampo("ImpressaoPadraoMovimento", "varchar", "150");
  DefineCampo("EnderecoServidorLoginRede", "varchar", "100");
  // The master password of the login: null the program's default, empty none.
  DefineCampo("SenhaMestre", "varchar", "200");
  DefineCampo("AtividadeBloqueio", "varchar", "20");
  DefineCampo("PontoSerial", "longblob");
  DefineCampo("VidaExibirTipoCliente", "varchar", "10");
  DefineCampo("PercentualMenorPreco", "double", "10,4");
  DefineCampo("Empresa", "varchar", "50");
  DefineCampo("CidadeEmpresa", "varchar", "40");
  DefineCampo("EnderecoEmpresa1", "varchar", "90");
  DefineCampo("EnderecoEmpresa2", "varchar", "90");
  DefineCampo("titulovendedor", "varchar", "40");
  DefineCampo("EstadoEmpresa", "varchar", "40");
  DefineCampo("Decimais", "int");
  DefineCampo("FormatoData", "varchar", "10");
  DefineCampo("Logomarca", "longblob");
  DefineCampo("logodefinida", "varchar", "1");
  DefineCampo("UnidadeInteira", "varchar", "50");
  DefineCampo("CaminhoFotoEstoque", "varchar", "40");
  DefineCampo("CodigoCnae", "varchar", "7");
  // Holds several document models in one text, each in parentheses; the default lists 55 and 65,
  // the models of NF-e and NFC-e, with 01 and 02.
  DefineCampo("modeloNfe", "varchar", "50");
  DefineCampo("CaixaCfopNFCeCab", "varchar", "6");
  DefineCampo("OrcamentoMemo", "blob");
  DefineCampo("Diasorcamentocancelar", "int");
  DefineCampo("PrePedidoMemo", "blob");
  DefineCampo("PedidoMemo", "blob");
  DefineCampo("TipoImpressao", "blob");
  DefineCampo("TipoConversao", "blob");
  DefineCampo("TipoOrdenacao", "varchar", "80");
  DefineCampo("atividadenfeipibaseicms", "blob");
  DefineCampo("percentualdevolucaoconsignacao", "double", "10,4");
  // Positions and lengths are kept as text of up to three characters, so an empty string can stand
  // for a value not given, which is what the last update tests besides null.
  DefineCampo("ajustecodigoposicao", "varchar", "3");
  DefineCampo("ajustecodigocomprimento", "varchar", "3");
  DefineCampo("ajusteqtdeposicao", "varchar", "3");
  DefineCampo("ajusteqtdecomprimento", "varchar", "3");
  DefineCampo("NomeMovimentoExtra1", "varchar", "15");
  DefineCampo("NomeMovimentoExtra2", "varchar", "15");
  DefineCampo("NomeMovimentoExtra3", "varchar", "15");
  DefineCampo("TrEmpOri1", "varchar", "15");
  DefineCampo("TrEmpOri2", "varchar", "15");
  DefineCampo("TrEmpOri3", "varchar", "15");
  DefineCampo("TrEmpOri4", "varchar", "15");
  DefineCampo("TrEmpDes1", "varchar", "15");
  DefineCampo("TrEmpDes2", "varchar", "15");
  DefineCampo("TrEmpDes3", "varchar", "15");
  DefineCampo("TrEmpDes4", "varchar", "15");
  DefineCampo("TrNat1", "varchar", "5");
  DefineCampo("TrNat2", "varchar", "5");
  DefineCampo("TrNat3", "varchar", "5");
  DefineCampo("TrNat4", "varchar", "5");
  DefineCampo("MicroBackupRede", "longblob");
  // The word that closes the price-check kiosk without the supervisor; empty: none does.
  DefineCampo("PalavraSaidaConsulta", "varchar", "30");
  CriaArquivoSql("rede", "configgeral", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // An existing row, however incomplete, keeps the seed out; gaps in it are left to the updates
  // below.
  if (Vazia("configgeral", "recno", BancoRede)) Sql(SementeConfigGeral(), BancoRede, true);
  // Any answer but 2 leads to building the option tree now, before MontaConfiguracaoGlobal is
  // called. On a tree that was empty CriaCfBlobNaVez already makes that call, and the next line
  // then makes it a second time.
  if (ExisteCampo(BancoRede, "cfblob", "id_cfblob") != 2) CriaCfBlobNaVez(Conexao, Vez);
  // May be unset, hence the test. It is not tied to a new table: when set, it runs each time this
  // routine does.
  if (MontaConfiguracaoGlobal) MontaConfiguracaoGlobal(false, Vez);
  // The lowest recno is taken as the settings row, and the updates below are bound to it. Further
  // rows, if there are some, stay as they are.
  const QString Primeiro = Valor(BancoRede, "select recno from configgeral order by recno limit 0,1");
  if (Primeiro.isEmpty()) {
    // Reached when the table has no row in spite of the seed. It makes a small one of seven
    // columns, with the seed's tax codes and CFOP: 99, 49, 49 and 5102. A change to those in the
    // seed belongs here too. The else branch is then skipped, so the cost method and the models
    // have to be given in this insert.
    Sql("insert into configgeral (pais,metodocustomedio,modeloNfe,cstipi,cstpis,cstcofins,caixacfopnfcecab) VALUES "
        "('BRASIL','Aritmética','(55)(65)(01)(02)','99','49','49','5102')",
        BancoRede, true);
  } else {
    // Each column is set to itself unless it is null or empty, so a saved choice survives: an
    // empty pais becomes BRASIL, another country stays. For a row fresh from the seed, pais is
    // already there and the other two are filled.
    Sql("update configgeral set pais=if(pais is null or pais='','BRASIL',pais),"
        "metodocustomedio=if(metodocustomedio is null or metodocustomedio='','Aritmética',metodocustomedio),"
        "modeloNfe=if(modeloNfe is null or modeloNfe='','(55)(65)(01)(02)',modeloNfe) where recno=" +
            Primeiro,
        BancoRede, true);
    // A row without the seller's title takes the defaults of the settings of
    // its time, each only where it is empty: a scale barcode layout or a clinic
    // kind the shop chose stays when the title was cleared.
    QStringList Padroes;
    // Each pair gives one assignment; arg puts the column name in all four places of %1 and the
    // quoted default in %2. For ajustecodigoposicao the result sets the column to 1 if it is null
    // or empty and to itself otherwise. The four numbers repeat those of the seed, so a change to
    // the barcode layout belongs in both places.
    for (const auto& [Coluna, Padrao] :
         {std::pair{"ajustecodigoposicao", "1"}, std::pair{"ajustecodigocomprimento", "14"},
          std::pair{"tipoclinica", "Dentária"}, std::pair{"ajusteqtdeposicao", "15"},
          std::pair{"titulovendedor", "Responsável / Vendedor"}, std::pair{"ajusteqtdecomprimento", "6"}})
      Padroes << QStringLiteral("%1=if(%1 is null or %1='',%2,%1)")
                     .arg(QLatin1String(Coluna), Aspas(QString::fromUtf8(Padrao)));
    // The where clause is judged on the row as it was before the update, so setting titulovendedor
    // in the middle of the list does not stop the columns after it. Once the title is filled the
    // row no longer matches, and later runs leave these six columns alone until the title is
    // emptied again.
    Sql("update configgeral set " + Padroes.join(u',') + " where (titulovendedor is null or titulovendedor='') and recno=" +
            Primeiro,
        BancoRede);
  }
}

// configfiscal: the fiscal emission settings of one company of the group (id_Empresa is the recno of its empresa row).
void TGenericoDb::CriaConfigFiscal(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Ties the row to its company by empresa.recno; the insert below looks for this value to tell
  // which companies still lack a row.
  DefineCampo("id_Empresa", "int");
  DefineCampo("hash_md5", "varchar", "32");
  DefineCampo("arquivo", "blob");
  DefineCampo("senha", "varchar", "255");  // the protected form of the password
  DefineCampo("caminho", "varchar", "150");
  DefineCampo("serial", "varchar", "40");
  DefineCampo("SSLLib", "int");
  DefineCampo("CryptLib", "int");
  DefineCampo("HttpLib", "int");
  DefineCampo("XmlSignLib", "int");
  DefineCampo("SSLType", "int");
  DefineCampo("crt", "varchar", "1");
  DefineCampo("nfeambiente", "varchar", "1");
  DefineCampo("nfceambiente", "varchar", "1");
  DefineCampo("nfeformaemissao", "varchar", "1");
  DefineCampo("nfceformaemissao", "varchar", "1");
  DefineCampo("nfetipodanfe", "varchar", "1");
  DefineCampo("nfcetipodanfe", "varchar", "1");
  DefineCampo("nfedatahoracontingencia", "datetime");
  DefineCampo("nfcedatahoracontingencia", "datetime");
  DefineCampo("nfemotivocontingencia", "varchar", "255");
  DefineCampo("nfcemotivocontingencia", "varchar", "255");
  DefineCampo("cfopnfcecab", "varchar", "6");
  DefineCampo("nfcencmpadraovenda", "varchar", "15");
  DefineCampo("nfcecstpadraovenda", "varchar", "4");
  CriaArquivoSql("rede", "configfiscal", Conexao);
  // The not exists test below looks up one id for each company, which this index can answer
  // without reading the whole table.
  IndexaSql("rede", "configfiscal", "id_Empresa", "id_Empresa", Conexao);
  // Every company holds the settings its certificate window shows: a row for a
  // company without one, and the defaults in the columns left empty (what the
  // shop saved stays). The CRT stays empty until saved: the company's "Simples
  // Nacional" box gives it meanwhile. An NF-e or NFC-e environment left empty (a
  // company carried from an older database) stays so: the note's first reading
  // tells the shop which environment it issues in and stores it.
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The insert reads empresa, so without that table there is nothing to insert and the statement
  // would fail. Leaving here also skips the update; both are made up for when the routine runs
  // again with empresa in place.
  if (!TemColuna(BancoRede, "empresa", "recno")) return;
  // Quoted once here, so the texts can be put into the SQL below as they are. One default of each
  // kind serves NF-e and NFC-e alike.
  const QString Ambiente = Aspas(configfiscal::AmbientePadrao()), Forma = Aspas(configfiscal::FormaEmissaoPadrao()),
                Danfe = Aspas(configfiscal::TipoDanfePadrao());
  // The select yields one row per company that has none: with companies 1, 2 and 3 and settings
  // for 1 and 3, just 2 is added, and a second run adds nothing. Values follow the column list by
  // position, each default twice, first for NF-e and then for NFC-e. The environment is given
  // here, to new rows, and is absent from the update below.
  Sql("insert into configfiscal (id_empresa,nfeambiente,nfceambiente,nfeformaemissao,nfceformaemissao,nfetipodanfe,"
      "nfcetipodanfe) select e.recno," +
          Ambiente + "," + Ambiente + "," + Forma + "," + Forma + "," + Danfe + "," + Danfe +
          " from empresa e where not exists (select 1 from configfiscal f where f.id_empresa=e.recno)",
      BancoRede, true);
  QStringList Vazias;
  for (const auto& [Coluna, Padrao] : {std::pair{"nfeformaemissao", Forma}, std::pair{"nfceformaemissao", Forma},
                                       std::pair{"nfetipodanfe", Danfe}, std::pair{"nfcetipodanfe", Danfe}})
    Vazias << QStringLiteral("%1=if(%1 is null or %1='',%2,%1)").arg(QLatin1String(Coluna), Padrao);
  // The where clause names the same four columns as the assignments, so rows that are complete are
  // not touched. A column added to the list above must be added here as well, or a row lacking
  // just that one is passed over.
  Sql("update configfiscal set " + Vazias.join(u',') +
          " where nfeformaemissao is null or nfeformaemissao='' or nfceformaemissao is null or nfceformaemissao='' "
          "or nfetipodanfe is null or nfetipodanfe='' or nfcetipodanfe is null or nfcetipodanfe=''",
      BancoRede, true);
}

// configsped: the single row of SPED settings.
void TGenericoDb::CriaConfigSped(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("suframa", "varchar", "12");
  DefineCampo("SpedContadorNome", "varchar", "60");
  DefineCampo("SpedContadorCnpj", "varchar", "20");
  DefineCampo("SpedContadorCpf", "varchar", "14");
  DefineCampo("SpedContadorCrc", "varchar", "20");
  DefineCampo("SpedContadorCidade", "varchar", "30");
  DefineCampo("SpedContadorCidadeCodigo", "varchar", "10");
  DefineCampo("SpedContadorCep", "varchar", "12");
  DefineCampo("SpedContadorEndereco", "varchar", "60");
  DefineCampo("SpedContadorNum", "varchar", "10");
  DefineCampo("SpedContadorComplemento", "varchar", "60");
  DefineCampo("SpedContadorBairro", "varchar", "60");
  DefineCampo("SpedContadorEmail", "varchar", "100");
  DefineCampo("SpedContadorFone", "varchar", "15");
  DefineCampo("SpedContadorFax", "varchar", "15");
  // From here to Per_ext04 each label has a percentage beside it, ten pairs in all; the fifteen
  // labels after them stand alone.
  DefineCampo("Lb_Suframa", "varchar", "30");
  DefineCampo("Per_Suframa", "double", "10,4");
  DefineCampo("Lb_cssl", "varchar", "30");
  DefineCampo("Per_cssl", "double", "10,4");
  DefineCampo("Lb_uea", "varchar", "30");
  DefineCampo("Per_uea", "double", "10,4");
  DefineCampo("Lb_fmpes", "varchar", "30");
  DefineCampo("Per_fmpes", "double", "10,4");
  DefineCampo("Lb_fti", "varchar", "30");
  DefineCampo("Per_fti", "double", "10,4");
  DefineCampo("Lb_creditoestimulo", "varchar", "30");
  DefineCampo("Per_creditoestimulo", "double", "10,4");
  DefineCampo("Lb_ext01", "varchar", "30");
  DefineCampo("Per_ext01", "double", "10,4");
  DefineCampo("Lb_ext02", "varchar", "30");
  DefineCampo("Per_ext02", "double", "10,4");
  DefineCampo("Lb_ext03", "varchar", "30");
  DefineCampo("Per_ext03", "double", "10,4");
  DefineCampo("Lb_ext04", "varchar", "30");
  DefineCampo("Per_ext04", "double", "10,4");
  DefineCampo("Lb_siscomex", "varchar", "30");
  DefineCampo("Lb_seguro", "varchar", "30");
  DefineCampo("Lb_li", "varchar", "30");
  DefineCampo("Lb_armazenagem", "varchar", "30");
  DefineCampo("Lb_tfc", "varchar", "30");
  DefineCampo("Lb_gru", "varchar", "30");
  DefineCampo("Lb_juroscartacredito", "varchar", "30");
  DefineCampo("Lb_diferfreteinternacional", "varchar", "30");
  DefineCampo("Lb_fininp", "varchar", "30");
  DefineCampo("Lb_transportelocal", "varchar", "30");
  DefineCampo("Lb_desembaracoaduaneiro", "varchar", "30");
  DefineCampo("Lb_ext05", "varchar", "30");
  DefineCampo("Lb_ext06", "varchar", "30");
  DefineCampo("Lb_ext07", "varchar", "30");
  DefineCampo("Lb_ext08", "varchar", "30");
  CriaArquivoSql("rede", "configsped", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The label update at the end changes rows but makes none, so the row has to exist before it.
  // The insert does not name the labels, which leaves them null and so open to their defaults.
  if (Vazia("configsped", "recno", BancoRede))
    Sql("insert into configsped (SpedContadorNome,SpedContadorCnpj,SpedContadorCpf,SpedContadorCrc,SpedContadorCidade)  "
        "VALUES ('','','','','')",
        BancoRede);
  // Column name and default for each of the 25 labels defined above; a label added to the table
  // needs its line here to get a default. The names differ from the definitions in upper and lower
  // case in places, such as lb_fmpes and Lb_Ext01, a difference MySQL ignores in column names.
  static const char* const Rotulos[][2] = {{"Lb_Suframa", "Suframa"},
                                           {"Lb_cssl", "CSSL"},
                                           {"Lb_uea", "UEA"},
                                           {"lb_fmpes", "FMPES"},
                                           {"Lb_creditoestimulo", "Créd estímulo"},
                                           {"Lb_fti", "FTI"},
                                           {"Lb_siscomex", "Siscomex"},
                                           {"Lb_seguro", "Seguro"},
                                           {"Lb_li", "Li"},
                                           {"Lb_Armazenagem", "Armazenagem"},
                                           {"Lb_tfc", "TFC"},
                                           {"Lb_gru", "GRU"},
                                           {"Lb_juroscartacredito", "Jur carta créd"},
                                           {"lb_diferfreteinternacional", "Dif frete inter"},
                                           {"lb_fininp", "Fininp"},
                                           {"Lb_TransporteLocal", "Transporte Local"},
                                           {"Lb_DesembaracoAduaneiro", "Desembaraço"},
                                           {"Lb_Ext01", "Extra 1"},
                                           {"Lb_Ext02", "Extra 2"},
                                           {"Lb_Ext03", "Extra 3"},
                                           {"Lb_Ext04", "Extra 4"},
                                           {"Lb_Ext05", "Extra 5"},
                                           {"Lb_Ext06", "Extra 6"},
                                           {"Lb_Ext07", "Extra 7"},
                                           {"Lb_Ext08", "Extra 8"}};
  // Only a label that was never set takes its default; one the user cleared stays empty.
  QStringList Atribuicoes;
  for (const auto& Rotulo : Rotulos) {
    const QString Coluna = QString::fromUtf8(Rotulo[0]);
    // Tests null alone, where the defaults of configgeral also test for empty text. With Lb_uea
    // null the column becomes UEA; with an empty string the assignment gives back the empty
    // string.
    Atribuicoes << Coluna + "=if(" + Coluna + " is null," + Aspas(QString::fromUtf8(Rotulo[1])) + "," + Coluna + ")";
  }
  // Has no where clause, since the table is meant to hold one row; each run goes over all the
  // labels but changes only those still null.
  Sql("update configsped set " + Atribuicoes.join(','), BancoRede);
}

// configcalimo: the settings of the service edition.
void TGenericoDb::CriaConfigCalimo(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("TorpedoUltimaAtividade", "datetime");
  DefineCampo("SindicatoLogoTop", "longblob");
  DefineCampo("SindicatoLogoBot", "longblob");
  DefineCampo("ExtratoEmpresa", "varchar", "15");
  DefineCampo("ExtratoContaDeposito", "varchar", "20");
  DefineCampo("ExtratoContaSaque", "varchar", "20");
  DefineCampo("ExtratoCustoPrincipal", "varchar", "30");
  DefineCampo("ExtratoCustoSecundario", "varchar", "30");
  DefineCampo("AjusteCustoSecundario", "varchar", "30");
  DefineCampo("AjusteCustoPrincipal", "varchar", "30");
  DefineCampo("AjusteContaCorrente", "varchar", "20");
  DefineCampo("AjusteFormaPagamento", "varchar", "30");
  DefineCampo("CobEndereco", "varchar", "90");
  DefineCampo("CobCidadeEstado", "varchar", "60");
  DefineCampo("CobCep", "varchar", "20");
  DefineCampo("CobMensagemCarta", "varchar", "120");
  DefineCampo("Cobemail", "varchar", "120");
  DefineCampo("Cobtelefone", "varchar", "80");
  DefineCampo("CobEncargos", "double", "12,4");
  // Folder, address, user and password repeat three times, plain, Cliente and Financeiro, with the
  // same widths, so a change to one set belongs in the other two as well.
  DefineCampo("FtpPasta", "varchar", "50");
  DefineCampo("FtpEndereco", "varchar", "50");
  DefineCampo("FtpUsuario", "varchar", "50");
  DefineCampo("FTPSenha", "varchar", "255");  // kept through the secret store
  DefineCampo("FtpPastaCliente", "varchar", "50");
  DefineCampo("FtpEnderecoCliente", "varchar", "50");
  DefineCampo("FtpUsuarioCliente", "varchar", "50");
  DefineCampo("FTPSenhaCliente", "varchar", "255");  // kept through the secret store
  DefineCampo("FtpPastaFinanceiro", "varchar", "50");
  DefineCampo("FtpEnderecoFinanceiro", "varchar", "50");
  DefineCampo("FtpUsuarioFinanceiro", "varchar", "50");
  DefineCampo("FTPSenhaFinanceiro", "varchar", "255");  // kept through the secret store
  DefineCampo("Pop3Servidor", "varchar", "50");
  DefineCampo("Pop3Conta", "varchar", "50");
  DefineCampo("Pop3Senha", "varchar", "255");  // kept through the secret store
  DefineCampo("Pop3Email", "varchar", "100");
  DefineCampo("Pop3Porta", "varchar", "10");
  DefineCampo("atendimentosexcludentescliente", "longblob");
  DefineCampo("atendimentosexcludentesatendimento", "longblob");
  DefineCampo("orvantatempolimiteaberto", "int");
  DefineCampo("SmtpServidor", "varchar", "50");
  DefineCampo("SmtpConta", "varchar", "50");
  DefineCampo("SmtpSenha", "varchar", "255");  // kept through the secret store
  DefineCampo("SmtpTipoLogin", "varchar", "30");
  DefineCampo("SmtpPorta", "varchar", "10");
  DefineCampo("tempopastadesativada", "int");
  DefineCampo("BoletoValor", "double", "16,4");
  DefineCampo("BoletoValorBronze", "double", "16,4");
  DefineCampo("empresaatendimentoavulso", "varchar", "15");
  DefineCampo("validadesalariominimo", "date");
  DefineCampo("ValorSalarioMinimo", "double", "16,4");
  DefineCampo("RodapePrecohalvani", "blob");
  DefineCampo("RodapePrecoweb", "blob");
  DefineCampo("RodapePrecodesktop", "blob");
  DefineCampo("ProjetoAlertaOcorrencia", "int");
  DefineCampo("ConversaoFidelidade", "double", "16,4");
  DefineCampo("FormaPagamentoFidelidade", "varchar", "30");
  DefineCampo("PosVendaDias1", "int");
  DefineCampo("PosVendaDias2", "int");
  DefineCampo("PosVendaDias3", "int");
  DefineCampo("PosVendaDias4", "int");
  DefineCampo("PosVendaDias5", "int");
  DefineCampo("PosVendaDias6", "int");
  DefineCampo("pontobatido", "longblob");
  DefineCampo("datapontobatido", "date");
  DefineCampo("CentralPastaRede", "varchar", "100");
  CriaArquivoSql("rede", "configcalimo", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // An existing row ends the work here, so legacy values cannot replace settings saved since.
  // CriaConfigProducao empties configgr, so on a database being carried over this routine has to
  // run before it.
  if (Vazia("configcalimo", "recno", BancoRede)) {
    if (ExisteConfiguracaoAntiga(BancoRede)) CopiaConfiguracaoAntiga(BancoRede, "configcalimo");
    // A legacy table without a row (or without a column in common) copies nothing; the
    // settings still need their row, or every save and mark would update nothing.
    if (Vazia("configcalimo", "recno", BancoRede)) Sql("insert into configcalimo () values ()", BancoRede, true);
  }
}

// configveltrane: the finance defaults of the Veltrane edition.
void TGenericoDb::CriaConfigVeltrane(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("CprNfeServicoCodigoServico", "varchar", "11");
  DefineCampo("BaixaCentroResultadoTarifa", "varchar", "30");
  DefineCampo("BaixaPlanoContaTarifa", "varchar", "30");
  DefineCampo("BaixaCentroResultadoJuros", "varchar", "30");
  DefineCampo("BaixaPlanoContaJuros", "varchar", "30");
  // The columns ending in P and in R form matching groups of seven; the ending C occurs once, on
  // Historico.
  DefineCampo("CustoPrincipaldefaultP", "varchar", "30");
  DefineCampo("CustoSecundariodefaultP", "varchar", "30");
  DefineCampo("FormaPagamentodefaultP", "varchar", "30");
  DefineCampo("HistoricodefaultC", "varchar", "90");
  DefineCampo("HistoricodefaultP", "varchar", "90");
  DefineCampo("ContaClientedefaultP", "varchar", "20");
  DefineCampo("ClientedefaultP", "varchar", "60");
  DefineCampo("LancamentodefaultP", "varchar", "15");
  DefineCampo("CustoPrincipaldefaultR", "varchar", "30");
  DefineCampo("CustoSecundariodefaultR", "varchar", "30");
  DefineCampo("FormaPagamentodefaultR", "varchar", "30");
  DefineCampo("HistoricodefaultR", "varchar", "90");
  DefineCampo("ContaClientedefaultR", "varchar", "20");
  DefineCampo("ClientedefaultR", "varchar", "60");
  DefineCampo("LancamentodefaultR", "varchar", "15");
  DefineCampo("ComissaoPrincipal", "varchar", "30");
  DefineCampo("ComissaoSecundario", "varchar", "30");
  DefineCampo("ComissaoForma", "varchar", "30");
  DefineCampo("ComissaoConta", "varchar", "20");
  DefineCampo("ComissaoLancamento", "varchar", "15");
  DefineCampo("AngolaNif", "varchar", "20");
  DefineCampo("ClienteExtra1", "varchar", "20");
  DefineCampo("ClienteExtra2", "varchar", "20");
  DefineCampo("LimiteInicialCliente", "double", "10,4");
  DefineCampo("Parcela1", "int");
  DefineCampo("Parcela2", "int");
  DefineCampo("Parcela3", "int");
  DefineCampo("Parcela4", "int");
  DefineCampo("Parcela5", "int");
  DefineCampo("Parcela6", "int");
  DefineCampo("Parcela7", "int");
  DefineCampo("BoletoFormaPagamento", "varchar", "30");
  DefineCampo("BoletoContacorrente", "varchar", "20");
  DefineCampo("BoletoCentroResultado", "varchar", "30");
  DefineCampo("BoletoPlanoConta", "varchar", "30");
  // Venda and Compra hold the same five settings each, with equal widths, so the two groups should
  // be widened or extended together.
  DefineCampo("VendaFormaPagamento", "varchar", "30");
  DefineCampo("VendaContaCliente", "varchar", "20");
  DefineCampo("VendaCustoPrincipal", "varchar", "30");
  DefineCampo("VendaCustoSecundario", "varchar", "30");
  DefineCampo("VendaVendedor", "varchar", "40");
  DefineCampo("CompraFormaPagamento", "varchar", "30");
  DefineCampo("CompraContaCliente", "varchar", "20");
  DefineCampo("CompraCustoPrincipal", "varchar", "30");
  DefineCampo("CompraCustoSecundario", "varchar", "30");
  DefineCampo("CompraVendedor", "varchar", "40");
  DefineCampo("MultaAtraso", "double", "12,4");
  DefineCampo("JurosMora", "double", "12,4");
  DefineCampo("DiasAtrasoBloqueio", "int");
  DefineCampo("CartaoPrincipal", "varchar", "30");
  DefineCampo("CartaoSecundario", "varchar", "30");
  // Five letters can be stored, but the default text below goes to the first alone.
  DefineCampo("TextoCarta1", "longblob");
  DefineCampo("TextoCarta2", "longblob");
  DefineCampo("TextoCarta3", "longblob");
  DefineCampo("TextoCarta4", "longblob");
  DefineCampo("TextoCarta5", "longblob");
  // Model, logo and name repeat for four contracts; the header kind, Contrato1TipoCabecalho,
  // exists for the first alone.
  DefineCampo("ModeloContrato1", "longblob");
  DefineCampo("LogoContrato1", "longblob");
  DefineCampo("Contrato1Nome", "varchar", "20");
  DefineCampo("Contrato1TipoCabecalho", "varchar", "1");
  DefineCampo("ModeloContrato2", "longblob");
  DefineCampo("LogoContrato2", "longblob");
  DefineCampo("Contrato2Nome", "varchar", "20");
  DefineCampo("ModeloContrato3", "longblob");
  DefineCampo("LogoContrato3", "longblob");
  DefineCampo("Contrato3Nome", "varchar", "20");
  DefineCampo("ModeloContrato4", "longblob");
  DefineCampo("LogoContrato4", "longblob");
  DefineCampo("Contrato4Nome", "varchar", "20");
  DefineCampo("InstrucaoDeposito", "blob");
  CriaArquivoSql("rede", "configveltrane", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The placeholder row goes in first and the legacy values are copied after it, the other way
  // round from CriaConfigCalimo. Both steps hang on the empty table, so once the row exists later
  // runs do not bring old values back.
  if (Vazia("configveltrane", "recno", BancoRede)) {
    Sql("insert into configveltrane (ClienteExtra1,clienteextra2,angolanif) VALUES ('Extra1 Configure','Extra2 Configure','NIF')",
        BancoRede, true);
    // Looking for the column recno is the way to learn whether the legacy table exists. It has to
    // be read before CriaConfigProducao empties it.
    if (TemColuna(BancoRede, "configgr", "recno")) CopiaConfiguracaoAntiga(BancoRede, "configveltrane");
  }
  // Three paragraphs joined by CR LF. The XX, yyyy and zzzz are placeholders for the shop's
  // telephone numbers, so the letter has to be edited before it is of use.
  const QString Carta =
      QStringList{
          "  Gentileza entrar em contato através dos números (XX) (yyyy-yyyy) / (zzzz) em horário comercial de 08:00 as "
          "18:00 de segunda a sexta para que possamos regularizar a situação.",
          "Caso já tenha efetuado o pagamento, favor desconsiderar o aviso e envoar comprovante de pagamento, para que "
          "possamos atualizar nossos registros",
          "  Mantenha os pagamentos em dia e evite suspensão dos serviços e registro do seu débito no serviço de proteção "
          "ao crédito."}
          .join("\r\n");
  // Outside the test for an empty table, so it reaches older rows as well. A letter cleared by the
  // shop counts as missing and gets this text back on the next run.
  Sql("update configveltrane set textocarta1=" + Aspas(Carta) + " where textocarta1 is null or textocarta1=''",
      BancoRede, true);
  const QString Instrucao = QStringList{"1 - Sempre identifique seu depósito com o CPF ou CNPJ do sacado.",
                                        "2 - Pague em dia para evitar multas e juros.", "3 - Juros de X,XXX % ao dia.",
                                        "4 - Nosso financeiro. (XX)XXXX-XXXX (XX)XXXXX-XXXX financeiro@exemplo.com.br"}
                                .join("\r\n");
  // Treated like the letter: null or empty takes the default, a text of the shop's own is kept.
  Sql("update configveltrane set instrucaodeposito=" + Aspas(Instrucao) +
          " where instrucaodeposito is null or instrucaodeposito=''",
      BancoRede, true);
}

// configgourmet: the restaurant settings.
void TGenericoDb::CriaConfigGourmet(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("gourmetqtdelinhastopo", "int");
  DefineCampo("gourmetqtdelinhasrodape", "int");
  DefineCampo("gourmettemposempedido", "int");
  DefineCampo("gourmetqtdemaximaitens", "int");
  DefineCampo("BrisvelOrdemProdutos", "varchar", "20");
  DefineCampo("Brisvelprodutossemcomissao", "varchar", "200");
  DefineCampo("gourmetviascozinha", "int");
  CriaArquivoSql("rede", "configgourmet", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("configgourmet", "recno", BancoRede)) {
    // The one setting given a value for a new shop, 100000; the other columns are null until saved
    // or copied from the legacy table.
    Sql("insert into configgourmet (gourmetqtdemaximaitens) VALUES ('100000')", BancoRede);
    // Runs after the insert and within the test for an empty table, so legacy settings are not
    // taken over again once the row exists.
    if (TemColuna(BancoRede, "configgr", "recno")) CopiaConfiguracaoAntiga(BancoRede, "configgourmet");
  }
}

// configsardeno: the fuel pump reading interval of the client edition (sardobombatimer).
void TGenericoDb::CriaConfigSardeno(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("sardobombatimer", "int");
  CriaArquivoSql("rede", "configsardeno", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // An interval already stored stays, whatever it is; the 5 goes to a table without rows. Null or
  // 0 in an existing row is left as it is, unlike qtdevacinaanual in configpet.
  if (Vazia("configsardeno", "recno", BancoRede))
    Sql("insert into configsardeno (sardobombatimer) VALUES ('5')", BancoRede);
}

// configproducao: the production settings.
void TGenericoDb::CriaConfigProducao(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("Titulo01", "varchar", "25");
  DefineCampo("Titulo02", "varchar", "25");
  DefineCampo("Titulo03", "varchar", "25");
  DefineCampo("Titulo04", "varchar", "25");
  DefineCampo("Titulo05", "varchar", "25");
  DefineCampo("Titulo06", "varchar", "25");
  DefineCampo("Titulo07", "varchar", "25");
  DefineCampo("Titulo08", "varchar", "25");
  DefineCampo("Titulo09", "varchar", "25");
  DefineCampo("Titulo10", "varchar", "25");
  DefineCampo("Titulo11", "varchar", "25");
  DefineCampo("Titulo12", "varchar", "25");
  DefineCampo("ObservacaoProducao", "blob");
  DefineCampo("ObservacaoOrcamentoProducao", "blob");
  DefineCampo("TipoServicoPadraoProducao", "varchar", "20");
  DefineCampo("TempoEntregaPadraoProducao", "int");
  DefineCampo("PagamentoClienteProducao", "varchar", "60");
  DefineCampo("PagamentoPrincipalProducao", "varchar", "30");
  DefineCampo("PagamentoSecundarioProducao", "varchar", "30");
  DefineCampo("PagamentoFormaProducao", "varchar", "30");
  CriaArquivoSql("rede", "configproducao", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Everything below depends on an empty configproducao, the emptying of configgr included. Once
  // this table has its row, a legacy row that turns up later is neither copied nor removed by this
  // routine.
  if (Vazia("configproducao", "recno", BancoRede)) {
    Sql("insert into configproducao (titulo01,titulo02,titulo03,titulo04,titulo05,titulo06,titulo07,titulo08,titulo09,"
        "titulo10,titulo11,titulo12) VALUES ('Titulo 01','Titulo 02','Titulo 03','Titulo 04','Titulo 05','Titulo 06',"
        "'Titulo 07','Titulo 08','Titulo 09','Titulo 10','Titulo 11','Titulo 12')",
        BancoRede, true);
    // The production settings are the last to take the legacy row; it is emptied afterwards.
    if (TemColuna(BancoRede, "configgr", "recno") && TemLinha(BancoRede, "select recno from configgr limit 0,1")) {
      // CriaConfigOficina comes further down but copies from the same legacy table, as do
      // CriaConfigCalimo, CriaConfigVeltrane and CriaConfigGourmet. All four have to be called
      // before this routine on a database that still has the old settings, or they find configgr
      // empty.
      CopiaConfiguracaoAntiga(BancoRede, "configproducao");
      // Removes the rows and keeps the table, so the tests for configgr.recno in the other
      // routines still succeed afterwards, with nothing left to copy.
      Sql("delete from configgr", BancoRede);
    }
  }
}

// configoficina: the workshop settings.
void TGenericoDb::CriaConfigOficina(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("TipoImpressaoOficina", "blob");
  DefineCampo("LogomarcaOficina", "longblob");
  DefineCampo("NumeroOrcamentoInicial", "int");
  DefineCampo("NumeroOsInicial", "int");
  DefineCampo("tempoprevisaoconclusao", "double", "16,4");
  DefineCampo("OrcamentoTitulo", "varchar", "20");
  DefineCampo("ServicoTitulo", "varchar", "20");
  DefineCampo("NomeLabelPlaca", "varchar", "20");
  DefineCampo("NomeLabelMarca", "varchar", "30");
  DefineCampo("NomeLabelModelo", "varchar", "20");
  DefineCampo("NomeLabelAno", "varchar", "20");
  DefineCampo("NomeLabelCor", "varchar", "20");
  DefineCampo("NomeLabelChassi", "varchar", "30");
  DefineCampo("NomeLabelDescricao", "varchar", "30");
  DefineCampo("pesquisacampofoco", "varchar", "30");
  DefineCampo("TipoOficina", "varchar", "20");
  CriaArquivoSql("rede", "configoficina", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  if (Vazia("configoficina", "recno", BancoRede)) {
    // Ten columns and ten values, matched by position. The initial numbers, the logo and the other
    // columns left out stay null unless the legacy copy fills them.
    Sql("insert into configoficina (NomeLabelPlaca,NomeLabelMarca,NomeLabelModelo,NomeLabelAno,NomeLabelCor,"
        "NomeLabelChassi,NomeLabelDescricao,tipooficina,OrcamentoTitulo,servicotitulo)  VALUES ('Placa','Marca',"
        "'Modelo','Ano','Cor','Chassi','Descrição','VEICULO','Orçamento','Nota de Serviço')",
        BancoRede, true);
    // Comes after the insert, so the shop's old wording can take the place of the defaults just
    // stored. It is found only if CriaConfigProducao has not yet emptied configgr.
    if (TemColuna(BancoRede, "configgr", "recno")) CopiaConfiguracaoAntiga(BancoRede, "configoficina");
  }
}

// configtablet: the tablet order settings.
void TGenericoDb::CriaConfigTablet(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("pastausotablet", "varchar", "100");
  DefineCampo("conexaoutilizada", "varchar", "15");
  DefineCampo("Tabletemailrelatorio", "varchar", "100");
  DefineCampo("VidaExtratoPapel", "varchar", "60");
  DefineCampo("pizzasubgrupo", "varchar", "30");
  CriaArquivoSql("rede", "configtablet", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // An empty folder is stored just to have a row: a later update of the settings would otherwise
  // find nothing to change. No legacy settings are copied for this table.
  if (Vazia("configtablet", "recno", BancoRede))
    Sql("insert into configtablet (pastausotablet) VALUES ('')", BancoRede);
}

// configpet: the pet clinic settings.
void TGenericoDb::CriaConfigPet(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("caminhofotoexame", "varchar", "200");
  DefineCampo("perfilservico", "longblob");
  DefineCampo("situacaopadrao", "varchar", "20");
  DefineCampo("situacaoconclusao", "varchar", "20");
  // The one text column of this group that gets no default below.
  DefineCampo("textoresponsabilidadegeral", "longblob");
  DefineCampo("textoatestadosaude", "longblob");
  DefineCampo("textoresponsabilidadecirurgia", "longblob");
  DefineCampo("textoresponsabilidadeinternacao", "longblob");
  DefineCampo("textoatestadocomparecimento", "longblob");
  DefineCampo("textorequisicaodeexame", "longblob");
  DefineCampo("textorelatoriomedico", "longblob");
  DefineCampo("textoeutanasia", "longblob");
  DefineCampo("qtdevacinaanual", "int");
  // From here to BioGatoRefbilirrubinaindireta the names are the prefixes and endings that
  // ReferenciasPet puts together: 18 blood count columns and 14 biochemistry columns, for dogs and
  // again for cats. Renaming one here without the tables there makes the update of the references
  // fail.
  DefineCampo("HemoCaoReferitrocitos", "varchar", "80");
  DefineCampo("HemoCaoRefhematocrito", "varchar", "80");
  DefineCampo("HemoCaoRefHemoglobina", "varchar", "80");
  DefineCampo("HemoCaoRefVcm", "varchar", "80");
  DefineCampo("HemoCaoRefHcm", "varchar", "80");
  DefineCampo("HemoCaoRefChcm", "varchar", "80");
  DefineCampo("HemoCaoRefproteinas", "varchar", "80");
  DefineCampo("HemoCaoRefPlaquetas", "varchar", "80");
  DefineCampo("HemoCaoRefLeucocitos", "varchar", "80");
  DefineCampo("HemoCaoRefMetamielocitos", "varchar", "80");
  DefineCampo("HemoCaoRefBastonetes", "varchar", "80");
  DefineCampo("HemoCaoRefsegmentados", "varchar", "80");
  DefineCampo("HemoCaoRefLinfocitos", "varchar", "80");
  DefineCampo("HemoCaoRefLinfocitosatipicos", "varchar", "80");
  DefineCampo("HemoCaoRefMonocitos", "varchar", "80");
  DefineCampo("HemoCaoRefEosinofilos", "varchar", "80");
  DefineCampo("HemoCaoRefBasofilos", "varchar", "80");
  DefineCampo("HemoCaoRefHemacias", "varchar", "80");
  DefineCampo("HemoGatoReferitrocitos", "varchar", "80");
  DefineCampo("HemoGatoRefhematocrito", "varchar", "80");
  DefineCampo("HemoGatoRefHemoglobina", "varchar", "80");
  DefineCampo("HemoGatoRefVcm", "varchar", "80");
  DefineCampo("HemoGatoRefHcm", "varchar", "80");
  DefineCampo("HemoGatoRefChcm", "varchar", "80");
  DefineCampo("HemoGatoRefproteinas", "varchar", "80");
  DefineCampo("HemoGatoRefPlaquetas", "varchar", "80");
  DefineCampo("HemoGatoRefLeucocitos", "varchar", "80");
  DefineCampo("HemoGatoRefMetamielocitos", "varchar", "80");
  DefineCampo("HemoGatoRefBastonetes", "varchar", "80");
  DefineCampo("HemoGatoRefsegmentados", "varchar", "80");
  DefineCampo("HemoGatoRefLinfocitos", "varchar", "80");
  DefineCampo("HemoGatoRefLinfocitosatipicos", "varchar", "80");
  DefineCampo("HemoGatoRefMonocitos", "varchar", "80");
  DefineCampo("HemoGatoRefEosinofilos", "varchar", "80");
  DefineCampo("HemoGatoRefBasofilos", "varchar", "80");
  DefineCampo("HemoGatoRefHemacias", "varchar", "80");
  DefineCampo("BioCaoRefcreatina", "varchar", "80");
  DefineCampo("BioCaoRefureia", "varchar", "80");
  DefineCampo("BioCaoReffosforo", "varchar", "80");
  DefineCampo("BioCaoRefsodio", "varchar", "80");
  DefineCampo("BioCaoRefpotassio", "varchar", "80");
  DefineCampo("BioCaoRefglicose", "varchar", "80");
  DefineCampo("BioCaoRefcolesterol", "varchar", "80");
  DefineCampo("BioCaoRefAlbumina", "varchar", "80");
  DefineCampo("BioCaoRefalt", "varchar", "80");
  DefineCampo("BioCaoRefast", "varchar", "80");
  DefineCampo("BioCaoReffosfatase", "varchar", "80");
  DefineCampo("BioCaoRefbilirrubinatotal", "varchar", "80");
  DefineCampo("BioCaoRefbilirrubinadiret", "varchar", "80");
  DefineCampo("BioCaoRefbilirrubinaindireta", "varchar", "80");
  DefineCampo("BioGatoRefcreatina", "varchar", "80");
  DefineCampo("BioGatoRefureia", "varchar", "80");
  DefineCampo("BioGatoReffosforo", "varchar", "80");
  DefineCampo("BioGatoRefsodio", "varchar", "80");
  DefineCampo("BioGatoRefpotassio", "varchar", "80");
  DefineCampo("BioGatoRefglicose", "varchar", "80");
  DefineCampo("BioGatoRefcolesterol", "varchar", "80");
  DefineCampo("BioGatoRefAlbumina", "varchar", "80");
  DefineCampo("BioGatoRefalt", "varchar", "80");
  DefineCampo("BioGatoRefast", "varchar", "80");
  DefineCampo("BioGatoReffosfatase", "varchar", "80");
  DefineCampo("BioGatoRefbilirrubinatotal", "varchar", "80");
  DefineCampo("BioGatoRefbilirrubinadiret", "varchar", "80");
  DefineCampo("BioGatoRefbilirrubinaindireta", "varchar", "80");
  CriaArquivoSql("rede", "configpet", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The updates below need a row to work on. The other text columns stay null here, which is what
  // makes the tests for null in those updates match on a new table.
  if (Vazia("configpet", "recno", BancoRede))
    SqlRepete("insert into configpet (caminhofotoexame) VALUES ('')", BancoRede);
  // The list is put in as a whole or not at all: a profile that holds even one line of the shop's
  // own is left as it is, and a cleared one comes back in full.
  SqlRepete(
      "update configpet set perfilservico=" + Aspas(ServicosPet()) + " where perfilservico is null or perfilservico=''",
      BancoRede);
  // textoatestadosaude decides for all three texts. While it is null or empty, all three are
  // written, whatever the other two hold; once it is filled, an empty one among the others stays
  // empty. Someone clearing just the health certificate gets the three defaults on the next run.
  SqlRepete(
      "update configpet set textoatestadosaude="
      "'Atesto para os devidos fins que examinei o referido animal abaixo:',"
      "textoresponsabilidadeinternacao='Declaro como proprietário do animal abaixo citado que autorizo sua "
      "internação nesta clínica.',textoresponsabilidadecirurgia='Declaro como proprietário do animal abaixo "
      "citado que autorizo a cirurgia a ser realizada no animal.' "
      "where textoatestadosaude is null or textoatestadosaude=''",
      BancoRede);
  // The same rule with textorequisicaodeexame as the deciding column and textorelatoriomedico
  // following it.
  SqlRepete(
      "update configpet set textorelatoriomedico='Atesto para os devidos fins que examinei o referido animal "
      "abaixo.',textorequisicaodeexame='Solicito exames do animal abaixo citado que autorizo a cirurgia a ser "
      "realizada no animal.' where textorequisicaodeexame is null or textorequisicaodeexame=''",
      BancoRede);
  // Tests the column it sets, so this text stands on its own and a shop's version survives.
  SqlRepete(
      "update configpet set textoatestadocomparecimento='Atesto para os devidos fins que compareceu na clínica o "
      "referido animal abaixo:' where textoatestadocomparecimento is null or textoatestadocomparecimento=''",
      BancoRede);
  SqlRepete(
      "update configpet set textoeutanasia='Para fins ordem legal, declaro por minha livre iniciativa, autorizo a "
      "eutanásia do animal de minha propriedade abaixo especificado, nada havendo que possa reclamar em qualquer "
      "oportunidade.' where textoeutanasia is null or textoeutanasia=''",
      BancoRede);
  // HemoCaoReferitrocitos stands for the whole set. If it is null or empty, all 64 references are
  // written, over a shop's own ranges in the others too; if it holds a text, none is, even for
  // columns that are empty. Clearing this one field is thus the way to get the full default set
  // back.
  SqlRepete(
      "update configpet set " + ReferenciasPet() + " where HemoCaoReferitrocitos is null or HemoCaoReferitrocitos=''",
      BancoRede);
  // Zero counts as not set here, so a 0 saved by the shop turns into 1 on the next run, while 2 or
  // more stays.
  SqlRepete("update configpet set qtdevacinaanual=1 where qtdevacinaanual=0 or qtdevacinaanual is null", BancoRede);
}

// configsindicato: the union settings.
void TGenericoDb::CriaConfigSindicato(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("sindicatotaxa", "double", "16,4");
  DefineCampo("sindicatocontribuicao", "double", "16,4");
  DefineCampo("sindicatovalorlimite", "double", "16,4");
  CriaArquivoSql("rede", "configsindicato", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // A new table starts with 2 in both sindicatotaxa and sindicatocontribuicao;
  // sindicatovalorlimite is not named and stays null, so code that reads it must be ready for
  // that. A row already there is not changed.
  if (Vazia("configsindicato", "recno", BancoRede))
    Sql("insert into configsindicato (sindicatotaxa,sindicatocontribuicao)  VALUES (2,2)", BancoRede, true);
}

// configpelimar: the server folder where the client edition keeps its archived files.
void TGenericoDb::CriaConfigPelimar(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("pastaarquivoservidor", "varchar", "80");
  CriaArquivoSql("rede", "configpelimar", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Makes the row with no folder set, so a later update has something to change. A folder already
  // stored is kept, since the insert runs for an empty table alone.
  if (Vazia("configpelimar", "recno", BancoRede))
    Sql("insert into configpelimar (pastaarquivoservidor) VALUES ('')", BancoRede, true);
}
