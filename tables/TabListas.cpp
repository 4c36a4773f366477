/*
 * Builds the fixed texts that some columns of the lookup-table grid offer, as pairs of column name
 * and items. ListasDaGrade chooses by dataset name first and by table name only for an empty name
 * or TabGen, and takes what varies (price names, card networks, transport kind) from a
 * ContextoListas prepared beforehand. DaSessao fills the price names from the program's globals
 * and the networks by a query; TipoTransporte and LayoutBoletoVisivel are left for the caller. The
 * payment types come from one function, which both the formapag list and the reading of stored
 * values use.
 */
#include "tables/TabListas.h"

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/SessaoPrograma.h"
#include "db/UntFuncoesSql.h"
#include "platform/KvItemLista.h"

namespace {

// With vazioPrimeiro an empty item goes in front, so a row can hold no choice: itens({"A"}, true)
// gives "" and "A". fromUtf8 keeps the accented texts whole.
QStringList itens(std::initializer_list<const char*> l, bool vazioPrimeiro = false) {
  QStringList r;
  if (vazioPrimeiro) r << QString();
  for (const char* t : l) r << QString::fromUtf8(t);
  return r;
}

// Built while the program loads, so ListasDaGrade must not be called from another file's static
// initialiser, where this list may not exist yet.
const QStringList SN = itens({"S", "N"});

}  // namespace

QStringList TiposPagamento() {
  return itens({"CRÉDITO", "DÉBITO", "OUTRAS", "DINHEIRO", "CHEQUE", "CRÉDITO LOJA", "VALE ALIMENTAÇÃO", "VALE REFEIÇÃO",
                "VALE PRESENTE", "VALE COMBUSTÍVEL", "SEM PAGAMENTO", "DUPLICATA MERCANTIL"});
}

QString TipoPagamentoGuardado(const QString& Guardado) {
  const QStringList tipos = TiposPagamento();
  // A negative index means that no item fits and must be tested before at(), which needs a valid
  // one; index 3 gives "DINHEIRO".
  const int i = kv::ItemDoTexto(tipos, Guardado);
  return i >= 0 ? tipos.at(i) : Guardado.trimmed().toUpper();
}

ContextoListas ContextoListas::DaSessao(const SessaoPrograma& Sessao) {
  ContextoListas c;
  c.NomePrecoVenda = ::NomePrecoVenda;
  c.NomePrecoPromocao = ::NomePrecoPromocao;
  c.NomePrecoRevenda = ::NomePrecoRevenda;
  c.NomePrecoPromocaoRevenda = ::NomePrecoPromocaoRevenda;
  c.RedesEstacao = RedesCartaoEstacao(Sessao);
  return c;
}

QStringList RedesCartao(const QString& Texto) {
  QStringList r;
  QString resto = Texto.toUpper().trimmed();
  // "cielo; getnet;" becomes "CIELO; GETNET;", yields CIELO, then GETNET, and stops on the empty
  // rest, so a closing ";" adds no item. "A;;B" does give an empty item in the middle, and "A ;B"
  // keeps the blank after A because only the rest is trimmed.
  while (!resto.isEmpty()) {
    const qsizetype i = resto.indexOf(u';');
    if (i < 0) {
      r << resto;
      break;
    }
    r << resto.left(i);
    resto = resto.mid(i + 1).trimmed();
  }
  return r;
}

QString RedesCartaoEstacao(const SessaoPrograma& Sessao) {
  // Without a network connection or a settings table name there is nothing to query, and the empty
  // answer adds no network to formapag's list.
  if (!Sessao.Rede || Sessao.TabelaConfig.isEmpty()) return QString();
  return PegaValorSql(
      QStringLiteral("select redescartoestef from ") + Sessao.TabelaConfig + QStringLiteral(" limit 0,1"),
      EscolheConexao(Sessao.Local, Sessao.Rede));
}

std::vector<ListaColuna> ListasDaGrade(const QString& Conjunto, const QString& Tabela, const ContextoListas& Contexto) {
  // A named dataset is settled inside this block: an unknown one gets no lists, and Tabela is not
  // looked at.
  if (!Conjunto.isEmpty() && Conjunto != u"TabGen") {
    if (Conjunto == u"PetMedicamento")
      return {{"uso", itens({"Tópico", "Interno", "Externo", "Oral", "Injetavel", "Oftalmico", "Retal", "Otologico"})}};
    if (Conjunto == u"PetVacina") return {{"tipo", itens({"Adulto", "Filhote"})}};
    if (Conjunto == u"Convenio")
      return {{"tipo", itens({"DENTISTA", "CLINICA"})},
              {"regrafaturamento", itens({"PAGAR REALIZADO", "PAGAR TODOS"})}};
    if (Conjunto == u"Kit")
      return {{"tipopreco",
               {QString(), "1 - " + Contexto.NomePrecoVenda, "2 - " + Contexto.NomePrecoPromocao,
                "3 - " + Contexto.NomePrecoRevenda, "4 - " + Contexto.NomePrecoPromocaoRevenda}}};
    if (Conjunto == u"CalimoPerfil") return {{"ativo", SN}};
    if (Conjunto == u"SindicatoDocumento")
      return {{"tipo", itens({"Entrada", "Saída"})},
              {"modelo", itens({"ACT-Específica", "ACT-PLR", "ADCT", "Ata", "CCT-Montagem", "CCT-Pesada", "Oficio"})}};
    return {};
  }
  if (Tabela == u"pesquisaper") return {{"tipo", itens({"sim ou não", "nota"})}};
  if (Tabela == u"tributo") return {{"modbcst", itens({"0", "1", "2", "3", "5", "6"})}};
  if (Tabela == u"perfilbancostr")
    return {{"tipo", itens({"smallint", "bigint", "tinyint", "text", "longblob", "blob", "char", "date", "datetime",
                            "double", "int", "varchar"})}};
  if (Tabela == u"formapag")
    return {{"tefredecartao", itens({"AMEX", "REDECARD", "TECBAN", "VISANET", "HIPERCARD", "GETNET", "CIELO"}, true) +
                                  RedesCartao(Contexto.RedesEstacao)},
            {"tipopagamento", QStringList{QString()} + TiposPagamento()}};
  if (Tabela == u"modulos")
    return {{"tech", itens({"App", "Halvani", "Web", "Desktop"})}, {"ativo", SN}, {"visivel", SN}};
  if (Tabela == u"unidadetransportecarga") {
    const QString tipo = Contexto.TipoTransporte.toUpper();
    if (tipo == u"T")
      return {{"tipotransporte",
               itens({"Rodoviário tração", "Rodoviário Reboque", "Navio", "Balsa", "Aeronave", "Vagão", "Outros"})}};
    if (tipo == u"C") return {{"tipotransporte", itens({"Container", "ULD", "Pallet", "Outros"})}};
    return {};
  }
  if (Tabela == u"veiculofiscal")
    return {
        {"tipoveiculo", itens({"Veículo Tração", "Reboque"})},
        {"tipoproprietario", itens({"TAC agregado", "TAC independente", "Outros"})},
        {"tipocarroceria", itens({"Não aplicável", "Aberta", "Fechada/Baú", "Granerela", "Porta-Contêiner", "Sider"})},
        {"tiporodado", itens({"Truck", "Toco", "Cavalo mecânico", "VAN", "Utilitário", "Outros"})}};
  if (Tabela == u"conta" && Contexto.LayoutBoletoVisivel)
    // The slip's layout in the words a user knows; the slip reads the layout from
    // them as it read the former names (Carnê, Fatura, else the standard one).
    return {{"layoutboleto", itens({"Padrão", "Carnê", "Fatura", "Padrão com Entrega"}, true)},
            {"layoutcnab", itens({" ", "400", "240"})},
            // The collections no bank code names, chosen beside the bank; empty:
            // the bank's own.
            {"tipocobranca", itens({"Caixa SICOB", "Bic Banco", "Bradesco SICOOB", "Safra Bradesco",
                                    "Banco do Brasil SICOOB", "Cresol SC/RS", "Unicred SC"},
                                   true)}};
  return {};
}
