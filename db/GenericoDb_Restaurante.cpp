// Table routines. Restaurant, kitchen and tablet orders.
#include "db/GenericoDb.h"

#include "app/core/FrmVariaveis.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "db/GenericoDb_Apoio.h"

using namespace kvschema;

// mesas: one restaurant table of a company, with a turnstile number (catracaNumero).
void TGenericoDb::CriaMesas(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("id_venda", "int");
  // The table number is held twice: as a number here and as text in Mesa. The updates below derive
  // this column from Mesa, so a changed table number has to be written to Mesa.
  DefineCampo("MesaNumero", "int");
  DefineCampo("catracaNumero", "varchar", "15");
  DefineCampo("Situacao", "varchar", "12");
  DefineCampo("Fumante", "varchar", "1");
  DefineCampo("id_garcom", "int");
  DefineCampo("id_garcompadrao", "int");
  DefineCampo("ComissaoPer", "double", "16,4");
  DefineCampo("ComissaoRs", "double", "16,4");
  DefineCampo("Imagem", "blob");
  DefineCampo("id_cliente", "int");
  DefineCampo("CobrarServicos", "varchar", "1");
  DefineCampo("Setor", "varchar", "20");
  DefineCampo("id_empresa", "int");
  DefineCampo("UltimoPedido", "datetime");
  DefineCampo("Abertura", "datetime");
  DefineCampo("SemComissaoTmp", "varchar", "1");
  DefineCampo("precopromocao", "varchar", "1");
  // From here on several texts repeat what an id column above points to: Empresa beside
  // id_empresa, Garcom beside id_garcom, Cliente beside id_cliente. Write id and text together, or
  // the two disagree.
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("NumeroVenda", "varchar", "15");
  DefineCampo("Mesa", "varchar", "4");
  DefineCampo("Garcom", "varchar", "40");
  DefineCampo("GarcomPadrao", "varchar", "40");
  DefineCampo("Total", "double", "16,4");
  DefineCampo("Cliente", "varchar", "60");
  CriaArquivoSql("rede", "mesas", Conexao);
  // The company is part of the index because the same table number can occur in several companies.
  // A search by mesa alone may return more than one row.
  IndexaSql("rede", "mesas", "mesaempresa", "mesa,Empresa", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // Copies the text number into the numeric column on every run: "012" becomes 12. A MesaNumero
  // set by hand is overwritten wherever mesa is above zero.
  Sql("update mesas set mesanumero=mesa where mesa>0", BancoRede);
  // Rows that the update above did not reach, because mesa is no positive number, get 0 in place
  // of null, so comparisons and sorting by MesaNumero work on them too.
  Sql("update mesas set mesanumero=0 where mesanumero is null", BancoRede);
  if (Vazia("mesas", "recno", BancoRede)) {
    QList<QStringList> Mesas;
    // Mesa is padded with zeros to three digits so that it sorts as text in numeric order: i = 7
    // gives "007" and 7, i = 100 gives "100" and 100. Without padding, "10" would come before "2".
    // The list order must match the column list given to Semeia.
    for (int i = 1; i <= 100; ++i)
      Mesas << QStringList{QStringLiteral("%1").arg(i, 3, 10, QLatin1Char('0')), QString::number(i), "L", "", "S", "N"};
    Semeia(BancoRede, "mesas", "mesa,MesaNumero,situacao,empresa,CobrarServicos,fumante", Mesas);
  }
  // Comes last so that the tables already exist and are numbered. AtualizaMesas is tested before
  // the call because it may not be set, and calling it then would fail.
  if (!ChaveHalvani.isEmpty() && AtualizaMesas) AtualizaMesas();
}

// cozinha: one item sent to the kitchen.
void TGenericoDb::CriaCozinha(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Points to the item line of the sale, and recnovenda to the sale itself. Waiter, table and
  // description are repeated in this row, so the kitchen can show an item without reading the
  // sale.
  DefineCampo("recnovendadet", "int");
  DefineCampo("recnovenda", "int");
  DefineCampo("obs", "varchar", "60");
  DefineCampo("entrada", "datetime");
  DefineCampo("saida", "datetime");
  DefineCampo("atraso", "int");
  // A double, so half portions such as 0.5 can be sent to the kitchen.
  DefineCampo("Qtde", "double", "16,4");
  DefineCampo("duracao", "int");
  DefineCampo("tempopreparo", "int");
  DefineCampo("Garcom", "varchar", "40");
  DefineCampo("Mesa", "varchar", "4");
  DefineCampo("descricao", "varchar", "80");
  DefineCampo("Numero", "varchar", "20");
  DefineCampo("Maquina", "varchar", "2");
  DefineCampo("empresa", "varchar", "15");
  CriaArquivoSql("rede", "cozinha", Conexao);
}

// termpreconta: for one terminal by IP address (ipterminal), the printer and the paper on which its pre-bills are
// printed.
void TGenericoDb::CriaTermPreConta(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Twenty characters hold any IPv4 address (at most 15) but not a full IPv6 one, which can take
  // 39. A terminal whose address changes no longer matches its row.
  DefineCampo("ipterminal", "varchar", "20");
  DefineCampo("Impressora", "varchar", "150");
  DefineCampo("PreContaPapel", "varchar", "60");
  CriaArquivoSql("rede", "termpreconta", Conexao);
  IndexaSql("rede", "termpreconta", "ipterminal", "ipterminal", Conexao);
}

// obscoz: one kitchen note by code (codigo, up to three characters) that an order item can carry.
void TGenericoDb::CriaObsCoz(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The code is text, so as a sort key it puts "10" before "2". The seeded codes have gaps, for
  // example from 20 to 41, so a code must not be taken for a row number.
  DefineCampo("codigo", "varchar", "3");
  DefineCampo("descricao", "varchar", "30");
  CriaArquivoSql("rede", "obscoz", Conexao);
  TZConnection* BancoRede = ConexaoRede(Conexao);
  // The notes go in only while the table is empty. A note added to this list later does not reach
  // databases that already have rows.
  if (Vazia("obscoz", "recno", BancoRede))
    Semeia(BancoRede, "obscoz", "codigo,descricao",
           {{"1", "VIAGEM"},
            {"2", "C/ACUCAR"},
            {"3", "S/ACUCAR"},
            {"4", "C/GELO"},
            {"5", "S/GELO"},
            {"6", "C/GELO E LIMAO"},
            {"7", "S/GELO E S/ACUCAR"},
            {"8", "S/SAL"},
            {"9", "S/CEBOLA"},
            {"10", "S/COENTRO"},
            {"11", "S/TOMATE/CEBOLA"},
            {"12", "S/TOMATE"},
            {"13", "POUCO AZEITE"},
            {"14", "POUCO SAL"},
            {"15", "BEM PASSADO"},
            {"16", "BEM PASSADO"},
            {"18", "BEM PASSADO"},
            {"19", "AO PONTO"},
            {"20", "NA CHAPA"},
            {"41", "MAIS MOLHO"},
            {"50", "AGUARDAR ENTRADA"},
            {"56", "NA REFEICAO"}});
}

// imgfastfood: one picture of the fast-food screen's product buttons.
void TGenericoDb::CriaImgFastFood(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The number by which a button finds its picture, separate from Recno. The index on it spares a
  // scan through rows that carry large pictures.
  DefineCampo("imfast", "int");
  DefineCampo("imreal", "longblob");
  CriaArquivoSql("rede", "imgfastfood", Conexao);
  IndexaSql("rede", "imgfastfood", "imfast", "imfast", Conexao);
}

// imggrupofastfood: one picture of the fast-food screen's product-group buttons, by the picture number that product
// groups carry in imfast of grupo.
void TGenericoDb::CriaImgGrupoFastFood(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // Must hold the same number as imfast in grupo. It is a numbering apart from that of
  // imgfastfood, so the same number may stand for different pictures in the two tables.
  DefineCampo("imfast", "int");
  DefineCampo("imreal", "longblob");
  CriaArquivoSql("rede", "imggrupofastfood", Conexao);
  IndexaSql("rede", "imggrupofastfood", "imfast", "imfast", Conexao);
}

// grsolrel: one report requested from a tablet (imei).
void TGenericoDb::CriaGrSolRel(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("imei", "varchar", "60");
  DefineCampo("dadosrelatorio", "blob");
  DefineCampo("nomerelatorio", "varchar", "100");
  // A blob here, unlike the 15 characters used elsewhere, so the text is not limited to the length
  // of one company name.
  DefineCampo("empresa", "blob");
  DefineCampo("datainicio", "datetime");
  DefineCampo("datafim", "datetime");
  DefineCampo("operador", "varchar", "40");
  DefineCampo("operadortablet", "varchar", "40");
  DefineCampo("marcacoes", "blob");
  DefineCampo("enviorequisicao", "datetime");
  // A request can exist before it is answered, so readers must accept null here.
  DefineCampo("dataresposta", "datetime");
  CriaArquivoSql("rede", "grsolrel", Conexao);
  // The index covers the tablet and the report name. The blob empresa is not part of it, so a
  // filter by company is applied to the rows found.
  IndexaSql("rede", "grsolrel", "ImEmp", "imei,nomerelatorio", Conexao);
}

// grsolrelimg: the answer of a report request as a picture (id_soicitatablet holds the Recno of the grsolrel row).
void TGenericoDb::CriaGrSolRelImg(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  // The name is spelled this way in the index below as well, so queries must use the same
  // spelling. Keeping the picture in its own table leaves grsolrel light to read.
  DefineCampo("id_soicitatablet", "int");
  DefineCampo("imagemresposta", "longblob");
  CriaArquivoSql("rede", "grsolrelimg", Conexao);
  IndexaSql("rede", "grsolrelimg", "idimg", "id_soicitatablet", Conexao);
}

// GrSolMovTablet: one item line of a document sent from a tablet.
void TGenericoDb::CriaGrSolMovTablet(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("tarefa", "varchar", "30");
  DefineCampo("empresa", "varchar", "15");
  // The number given by the tablet, beside numeroservidor for the server's own. Two tablets may
  // produce the same number, so it identifies a document only together with the tablet column.
  DefineCampo("nuMovTablet", "varchar", "20");
  DefineCampo("numeroservidor", "varchar", "20");
  DefineCampo("tablet", "varchar", "60");
  DefineCampo("Fantasia", "varchar", "60");
  DefineCampo("dataretorno", "date");
  DefineCampo("codigo", "varchar", "11");
  DefineCampo("qtde", "double", "16,4");
  DefineCampo("QtdeRelacionada", "double", "16,4");
  DefineCampo("vldesconto", "double", "16,4");
  DefineCampo("desconto", "double", "16,4");
  DefineCampo("precovenda", "double", "16,4");
  DefineCampo("total", "double", "16,4");
  DefineCampo("operador", "varchar", "40");
  DefineCampo("registro", "varchar", "20");
  DefineCampo("Observacao", "blob");
  DefineCampo("captura", "datetime");
  CriaArquivoSql("rede", "grsolmovtablet", Conexao);
  // Finds the lines of one registro within a company, which the lines of a document sent in
  // several rows need to be read together.
  IndexaSql("rede", "grsolmovtablet", "empreg", "empresa,registro", Conexao);
}

// logtablet: one log line of the exchange with a tablet (tabletserial).
void TGenericoDb::CriaLogTablet(QObject*, TZConnection* Conexao) {
  DefineCampo("Recno", "int");
  DefineCampo("tabletserial", "varchar", "20");
  // Holds no time of day, so lines of the same day cannot be put in order by this column.
  DefineCampo("Data", "date");
  DefineCampo("operacao", "varchar", "40");
  DefineCampo("Empresa", "varchar", "15");
  DefineCampo("NumGeradoTablet", "varchar", "20");
  DefineCampo("Numero", "varchar", "20");
  // Limited to 100 characters, so a longer message has to be shortened before it is written.
  DefineCampo("mensagem", "varchar", "100");
  CriaArquivoSql("rede", "logtablet", Conexao);
  // Empresa and numero come first, so the index also serves a search for a document whatever
  // tablet it came from. A search by tabletserial alone gains little from it.
  IndexaSql("rede", "logtablet", "EmpNumTab", "Empresa,numero,tabletserial", Conexao);
}
