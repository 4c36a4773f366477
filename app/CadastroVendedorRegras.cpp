#include "app/CadastroVendedorRegras.h"

#include <QRegularExpression>
#include <QDateTime>
#include <QTime>
#include <QVariant>

#include "app/core/FrmVariaveis.h"
#include "app/core/FrmVariaveis_Configuracao.h"
#include "common/DireitosUsuario.h"
#include "common/EditExpRegras.h"
#include "common/UntFuncoesGenericas_Codigos.h"
#include "common/gui/DireitosDoPrograma.h"
#include "common/core/UntFuncoesGenericas_Data.h"
#include "common/core/UntFuncoesGenericas_Mensagem.h"
#include "common/core/UntFuncoesGenericas_Numero.h"
#include "common/core/UntFuncoesGenericas_Texto.h"
#include "customers/RegistroSql.h"
#include "db/ConflitoAlteracao.h"
#include "db/GenericoDb_Apoio.h"
#include "db/KvConnect.h"
#include "db/KvSigilo.h"
#include "db/TravaRede.h"
#include "db/UntFuncoesGenericas_Contador.h"
#include "db/UntFuncoesSql.h"
#include "db/UntFuncoesSql_Lancamento.h"
#include "platform/KvBancoErro.h"
#include "platform/KvBancoQuery.h"

namespace {

using sqltexto::q;

// A value for a statement: the quoted text, or null for an empty one (the
// passwords stay empty texts).
QString valorSql(const QString& Coluna, const QString& Valor) {
  if (Valor.isEmpty() && Coluna != u"senha" && Coluna != u"direitosenha") return QStringLiteral("null");
  return q(Valor);
}

bool vazioData(const QString& Texto) { return Texto.left(2).trimmed().toInt() <= 0; }

// The seller's CPF as digits, however it was typed or stored (dotted or bare).
const QString CpfSemLiterais = u' ' + DigitosDoDocumentoSql(QStringLiteral("cpf"));

}  // namespace

QString ColunasListaVendedor() {
  return QStringLiteral(
      "EMPRESA,NOME,CODIGO,CTPS,Sexo,APELIDO,PERCENTUAL,VALORFIXO,FONERESIDENCIAL,EMAIL,historico,IDENTIDADE,CPF,"
      "ENDERECO,BAIRRO,CEP,FONECOMERCIAL,ADMISSAO,CIDADE,ESTADO,ANIVERSARIO,ZONA,anuenio,bonustecnico,DEMISSAO,"
      "DATAPERIODICO,SITUACAOSAUDE,TIPO,setor,feriasinicio,feriasfim,exibiragendavisita,RECNO,crfnum,crfuf,"
      "observacao,dadosbancarios,profissao,emailconfirmadoquem,emailconfirmadoquando,saldo,credito,perfil,"
      "assinatura,id_vendedor,inclusao,id_setor,tipousuario,loginrede,senharede,algoritimo,emailassinatura,"
      "emailusuario,emailsenha,farmaciasenha,ramal,descontopercentual,homepage,emailempresa,fonecelular,salario,"
      "bonificacao,alimentacao,saude,dentista,orvantainiciodesativar,orvantafimdesativar,decimoterceiro,ferias,"
      "fgts,transporte,valorhora,inss,direitosenha,registrapontoeletronico,segentradaturnoum,tabletsenha,"
      "segsaidaturnoum,segentradaturnodois,segsaidaturnodois,terentradaturnoum,tersaidaturnoum,"
      "terentradaturnodois,tabletemailrelatorio,tersaidaturnodois,quaentradaturnoum,quasaidaturnoum,"
      "quaentradaturnodois,quasaidaturnodois,quientradaturnoum,quisaidaturnoum,torpedoassinatura,"
      "quientradaturnodois,quisaidaturnodois,sexentradaturnoum,sexsaidaturnoum,sexentradaturnodois,"
      "sexsaidaturnodois,sabentradaturnoum,pis,sabsaidaturnoum,sabentradaturnodois,sabsaidaturnodois,"
      "domentradaturnoum,domsaidaturnoum,domentradaturnodois,domsaidaturnodois,senha,"
      "(salario+fgts+inss+alimentacao+decimoterceiro+bonificacao+transporte+anuenio+saude+bonustecnico+dentista+"
      "ferias)as total");
}

QString OndeAtivos() { return QStringLiteral("(demissao is null or demissao=' ')"); }

QString SqlListaVendedor(const QString& Onde, const QString& Ordem) {
  QString s = QStringLiteral("select ") + ColunasListaVendedor() + QStringLiteral(" from vendedor");
  if (!Onde.isEmpty()) s += QStringLiteral(" where ") + Onde;
  return s + QStringLiteral(" order by ") + Ordem;
}

CelulaVendedor CorCelulaVendedor(int Linha, bool ColunaNome, bool Focada, bool Demitido, bool Usuario) {
  constexpr unsigned branco = 0x00FFFFFF, azul = 0x00FFEFDF;  // light blue: red 223, green 239, blue 255
  const bool par = Linha % 2 == 0;
  CelulaVendedor c;
  c.Fundo = par != ColunaNome ? azul : branco;
  if (ColunaNome)
    c.Figura = Demitido ? QStringLiteral("\\bmp\\cancela.bmp")
               : Usuario ? QStringLiteral("\\bmp\\usuario.bmp")
                         : QStringLiteral("\\bmp\\vendedor.bmp");
  if (Focada) c.Fundo = 0x0000FFFF;  // yellow
  return c;
}

OndeFiltro MontaFiltroVendedor(const FiltroVendedor& F) {
  QStringList onde;
  QString descricao;
  const auto parte = [&](const QString& Condicao, const QString& Descricao) {
    onde << Condicao;
    descricao += Descricao;
  };
  if (!F.Nome.trimmed().isEmpty())
    parte(QStringLiteral("Nome like ") + q(F.Nome.trimmed() + u'%'), QStringLiteral("(Nome=") + F.Nome.trimmed() + u')');
  if (F.Demitido && !F.Ativo)
    parte(QStringLiteral("(demissao is not null and demissao<>'')"), QStringLiteral("(Demitidos)"));
  if (F.SalarioDefinido) parte(QStringLiteral("salario>0"), QStringLiteral("(salário>0)"));
  if (F.Ativo && !F.Demitido) parte(OndeAtivos(), QStringLiteral("(Ativos)"));
  const QRegularExpression diaMes(QStringLiteral("^(\\d\\d)/(\\d\\d)$"));
  const auto de = diaMes.match(F.AniversarioDe.trimmed()), ate = diaMes.match(F.AniversarioAte.trimmed());
  if (de.hasMatch() && ate.hasMatch()) {
    // The day of the year's calendar, month then day: 25/03 to 05/04 holds 28/03
    // and 02/04, and a span across the year's end (20/12 to 10/01) holds both ends.
    const int inicio = de.captured(2).toInt() * 100 + de.captured(1).toInt();
    const int fim = ate.captured(2).toInt() * 100 + ate.captured(1).toInt();
    const QString dia = QStringLiteral("(month(aniversario)*100+dayofmonth(aniversario))");
    parte(u'(' + dia + QStringLiteral(">=") + QString::number(inicio) +
              (inicio <= fim ? QStringLiteral(" and ") : QStringLiteral(" or ")) + dia + QStringLiteral("<=") +
              QString::number(fim) + u')',
          QStringLiteral("(Aniversário>=") + F.AniversarioDe.trimmed() + QStringLiteral(")(Aniversario<=") +
              F.AniversarioAte.trimmed() + u')');
  }
  const auto comeca = [&](const QString& Valor, const char* Coluna, const char* Rotulo) {
    if (Valor.trimmed().isEmpty()) return;
    parte(QStringLiteral(" ") + QLatin1String(Coluna) + QStringLiteral(" like ") + q(Valor.trimmed() + u'%'),
          u'(' + QString::fromUtf8(Rotulo) + u'=' + Valor.trimmed() + u')');
  };
  comeca(F.Setor, "setor", "Setor");
  comeca(F.Funcao, "Tipo", "Função");
  comeca(F.Apelido, "apelido", "Apelido");
  comeca(F.Empresa, "empresa", "Empresa");
  if (!F.Identidade.trimmed().isEmpty())
    parte(QStringLiteral(" Identidade like ") + q(F.Identidade.trimmed()),
          QStringLiteral("(Identidade=") + F.Identidade.trimmed() + u')');
  // The CPF by its digits, however it was typed or stored.
  if (const QString digitos = SoNumeros(F.Cpf); !digitos.isEmpty())
    parte(CpfSemLiterais + u'=' + q(digitos),
          QStringLiteral("(CPF=") + F.Cpf.trimmed() + u')');
  if (!vazioData(F.AdmissaoInicio))
    parte(QStringLiteral(" admissao>=") + DataSql(F.AdmissaoInicio),
          QStringLiteral("(Admissão=") + F.AdmissaoInicio + u')');
  if (!F.MesAdmissao.trimmed().isEmpty())
    parte(QStringLiteral(" month(admissao)=") + q(F.MesAdmissao.trimmed()),
          QStringLiteral("(Mês Admissão<=") + F.MesAdmissao.trimmed() + u')');
  if (!vazioData(F.AdmissaoFim))
    parte(QStringLiteral(" admissao<=") + DataSql(F.AdmissaoFim), QStringLiteral("(Admissão<=") + F.AdmissaoFim + u')');
  return {onde.join(QStringLiteral(" and ")), descricao};
}

RecusaVendedor ChecaVendedor(LinhaVendedor& L, const ContextoVendedor& C) {
  const QString& u = C.Usuario;
  const auto v = [&](const char* c) { return L.value(QLatin1String(c)).trimmed(); };
  const auto obriga = [&](const char* Chave) { return C.Configuracao && C.Configuracao(QLatin1String(Chave)); };
  const QString empresa = v("empresa");
  if (!empresa.isEmpty()) {
    bool visivel = false;
    for (const QString& e : C.EmpresasVisiveis) visivel = visivel || e.compare(empresa, Qt::CaseInsensitive) == 0;
    if (!visivel)
      return {1, QString(), "empresa", u + ", nome da empresa não encontrada na tabela de empresas visiveis por você !!!"};
  }
  if (empresa.isEmpty()) return {2, QString(), "empresa", u + ", empresa não pode ficar em branco !!!"};
  if (v("nome").contains(u'\''))
    return {3, QString(), "nome", u + ", não é permitido apóstrofo no nome do funcionário !!!"};
  if (v("tipousuario") == u"MODELO") L.insert(QStringLiteral("direitosenha"), QString());
  if (v("nome").isEmpty())
    return {5, QString(), "nome", u + ", o nome do funcionário não pode ficar em branco. Verifique !!!"};
  if (v("sexo") != u"M" && v("sexo") != u"F")
    return {6, QString(), "sexo", u + ", o sexo deve ser (M=Masculino ou F=Feminino). Verifique !!!"};
  if (v("apelido").isEmpty() && vazioData(v("demissao")))
    return {7, QString(), "apelido",
            u + ", o apelido não pode ficar em branco (utilizado para registro de ponto eletrônico manual e para "
                "registro de ponto Biometrico) Verifique !!!"};
  if (!v("apelido").isEmpty() && C.ApelidoExiste && C.ApelidoExiste(v("apelido"), v("recno")))
    return {8, QString(), "apelido", u + ", já existe funcionário com este apelido !!!"};
  if (v("codigo").isEmpty() && obriga("vendedorobrigacodigo"))
    return {9, QString(), "codigo", u + ", Obrigatório preencher Código !!!"};
  if (!v("codigo").isEmpty() && obriga("vendedorduplicacodigo") && C.CodigoExiste &&
      C.CodigoExiste(v("codigo"), v("recno")))
    return {10, QString(), "codigo", u + ", código já existe, verifique !!!"};
  if (!v("email").isEmpty() && C.EmailValido && !C.EmailValido(v("email"))) return {11, "Complemento", "email", {}};
  struct Obrigatorio {
    int Numero;
    const char* Pagina;
    const char* Campo;
    const char* Chave;  // nullptr: always
    const char* Texto;
    bool Data;
  };
  static const Obrigatorio obrigatorios[] = {
      {12, "Complemento", "identidade", "vendedorobrigaidentidade", ", Obrigatório preencher Identidade !!!", false},
      {13, "Complemento", "cpf", "vendedorobrigacpf", ", Obrigatório preencher CPF !!!", false},
      {14, "Complemento", "endereco", "vendedorobrigaendereco", ", Obrigatório preencher Endereço !!!", false},
      {15, "Complemento", "bairro", "vendedorobrigabairro", ", Obrigatório preencher Bairro !!!", false},
      {16, "Complemento", "cep", "vendedorobrigacep", ", Obrigatório preencher Cep !!!", false},
      {17, "Complemento", "foneresidencial", "vendedorobrigatelfixo", ", Obrigatório preencher Telefone Fixo !!!",
       false},
      {18, "Complemento", "fonecomercial", "vendedorobrigatelcomercial",
       ", Obrigatório preencher Telefone Comercial !!!", false},
      {19, "Complemento", "fonecelular", "vendedorobrigatelcelular", ", Obrigatório preencher Telefone Celular !!!",
       false},
      {20, "Complemento", "cidade", "vendedorobrigacidade", ", Obrigatório preencher Cidade !!!", false},
      {21, "Complemento", "estado", "vendedorobrigaestado", ", Obrigatório preencher Estado !!!", false},
      {22, "Complemento", "aniversario", "vendedorobriganascimento", ", Obrigatório preencher Nascimento !!!", true},
      {23, "Complemento", "email", "vendedorobrigaemail", ", Obrigatório preencher Email !!!", false},
      {24, "Operacional", "tipo", nullptr, ", Defina a função !!!", false},
      {25, "Operacional", "profissao", "vendedorobrigaprofissao", ", defina a profissao !!!", false},
      {26, "Operacional", "admissao", "vendedorobrigaadmissao", ", Obrigatório preencher data de admisão !!!", true},
      {27, "Operacional", "setor", "vendedorobrigasetor", ", Obrigatório preencher Setor !!!", false},
      {28, "Operacional", "emailempresa", "vendedorobrigaemailempresa", ", Obrigatório preencher Email da empresa!!!",
       false},
  };
  for (const Obrigatorio& o : obrigatorios) {
    const QString valor = v(o.Campo);
    const bool vazio = o.Data ? vazioData(valor) : valor.isEmpty();
    if (vazio && (!o.Chave || obriga(o.Chave)))
      return {o.Numero, QString::fromUtf8(o.Pagina), QLatin1String(o.Campo), u + QString::fromUtf8(o.Texto)};
  }
  return {};
}

ContextoVendedor ContextoDoBanco(TZConnection* Rede) {
  ContextoVendedor c;
  c.Usuario = UsuarioLogado;
  c.EmpresasVisiveis = Variaveis ? Variaveis->EmpresaVisivel : QStringList();
  c.Configuracao = [Rede](const QString& Chave) { return ConfigRedeAtiva(Chave, QString(), Rede); };
  c.ApelidoExiste = [Rede](const QString& Apelido, const QString& Recno) {
    return kvschema::TemLinha(Rede, QStringLiteral("select recno from vendedor where apelido=") + q(Apelido) +
                                        QStringLiteral(" and recno<>") + q(Recno.isEmpty() ? QStringLiteral("0") : Recno) +
                                        QStringLiteral(" limit 1"));
  };
  c.CodigoExiste = [Rede](const QString& Codigo, const QString& Recno) {
    return kvschema::TemLinha(Rede, QStringLiteral("select recno from vendedor where codigo=") + q(Codigo) +
                                        QStringLiteral(" and recno<>") + q(Recno.isEmpty() ? QStringLiteral("0") : Recno) +
                                        QStringLiteral(" limit 1"));
  };
  c.EmailValido = [](const QString& Email) { return ValidaEmail(ApelidoLogado, Email, false); };
  return c;
}

qint64 NovoIdVendedor(TZConnection* Rede) {
  return ProximoCodigo(Rede, QStringLiteral("vendedor"), QStringLiteral("id_vendedor"), nullptr,
                       AcimaDosVendedores(Rede));
}

const QStringList& ColunasSecretasVendedor() {
  static const QStringList c = {QStringLiteral("emailsenha"), QStringLiteral("senharede"),
                                QStringLiteral("farmaciasenha")};
  return c;
}

const QList<TrocaNome>& TrocasDeNome() {
  static const QList<TrocaNome> t = {
      {"venda", "Vendedor", "Alterando Vendedor no Movimento de Estoque. Aguarde um Instante !!!"},
      {"vendadet", "Vendedor", "Alterando Vendedor em Detalhe de Venda. Aguarde um Instante !!!"},
      {"os", "Vendedor", "Alterando Vendedor em Ordem de Serviço. Aguarde um Instante !!!"},
      {"osdet", "Vendedor", "Alterando Vendedor em Detalhe de Ordem de Serviço. Aguarde um Instante !!!"},
      {"vendedorcom", "nome", "Alterando Vendedor em Comissao por Produto. Aguarde um Instante !!!"},
      {"movihst", "Vendedor", "Alterando Vendedor no Movimento de Estoque. Aguarde um Instante !!!"},
      {"dethst", "Vendedor", "Alterando Vendedor em Detalhe Histórico de Movimento. Aguarde um Instante !!!"},
      {"oshst", "Vendedor", "Alterando Vendedor em Ordem de Serviço Histórico. Aguarde um Instante !!!"},
      {"osdethst", "Vendedor", "Alterando Vendedor em Detalhe Ordem de Serviço Histórico. Aguarde um Instante !!!"},
      {"hstconta", "Cliente", "Alterando Vendedor em Comissão Histórico. Aguarde um Instante !!!", true},
      {"recpag", "Cliente", "Alterando Vendedor em Comissões. Aguarde um Instante !!!", true},
      {"cliente", "Vendedor", "Alterando Vendedor em Clientes. Aguarde um Instante !!!"},
      {"clipot", "Vendedor", "Alterando Vendedor em Clientes potencial. Aguarde um Instante !!!"},
      {"mesas", "Garcom", "Alterando Garçom em Mesas do Brisvel. Aguarde um Instante !!!"},
      {"mesas", "GarcomPadrao", "Alterando Garçom em Mesas do Brisvel. Aguarde um Instante !!!"},
      {"producao", "Vendedor", "Alterando Vendedor nas Ordens de Produção. Aguarde um Instante !!!"},
      {"prodhst", "Vendedor", "Alterando Vendedor nas Ordens de Produção. Aguarde um Instante !!!"},
      {"produtos", "Vendedor", "Alterando Vendedor nas Ordens de Produção. Aguarde um Instante !!!"},
      {"prodthst", "Vendedor", "Alterando Vendedor nas Ordens de Produção. Aguarde um Instante !!!"},
  };
  return t;
}

namespace {

// The tables of the shared database that exist and hold rows, by lower-case name.
QHash<QString, bool> tabelasComLinhas(TZConnection* Rede) {
  QHash<QString, bool> r;
  for (const QStringList& l : kvschema::Linhas(
           Rede, QStringLiteral("select lower(table_name),coalesce(table_rows,0) from information_schema.tables "
                                "where table_schema=database()")))
    r.insert(l.value(0), true);
  return r;
}

void carregaNome(const QString& Novo, const QString& Antigo, TZConnection* Rede,
                 const std::function<void(const QString&)>& Aviso) {
  const QHash<QString, bool> existentes = tabelasComLinhas(Rede);
  const bool mesas = existentes.contains(QStringLiteral("mesas")) &&
                     kvschema::TemLinha(Rede, QStringLiteral("select 1 from mesas limit 1"));
  const bool producao = existentes.contains(QStringLiteral("producao")) &&
                        kvschema::TemLinha(Rede, QStringLiteral("select 1 from producao limit 1"));
  for (const TrocaNome& t : TrocasDeNome()) {
    // Tables the shop does not have, and the restaurant and production tables
    // when empty, have nothing to carry.
    if (!existentes.contains(t.Tabela)) continue;
    if (t.Tabela == u"mesas" && !mesas) continue;
    if (QStringList{"producao", "prodhst", "produtos", "prodthst"}.contains(t.Tabela) && !producao) continue;
    if (Aviso) Aviso(t.Aviso);
    QString sql = QStringLiteral("update ") + t.Tabela + QStringLiteral(" set ") + t.Coluna + u'=' + q(Novo) +
                  QStringLiteral(" where ") + t.Coluna + u'=' + q(Antigo);
    if (t.Comissao) sql += QStringLiteral(" and (Tipo=5 or Tipo=6)");
    ExecutaSql(sql, Rede);
  }
}

// The refusal of a CPF another person of the company holds (empty when none);
// with Trava, the rows read are locked (inside the save's posting).
QString cpfDeOutroVendedor(const QString& Cpf, const QString& Empresa, const QString& Recno, bool Trava,
                           TZConnection* Rede) {
  const QString outro = PrimeiroValorSql(
      Rede,
      QStringLiteral("select nome from vendedor where") + CpfSemLiterais +
          QStringLiteral("=:cpf and empresa=:empresa and recno<>:recno limit 1") +
          (Trava ? QStringLiteral(" for update") : QString()),
      {{QStringLiteral("cpf"), SoNumeros(Cpf)},
       {QStringLiteral("empresa"), Empresa},
       {QStringLiteral("recno"), Recno.toLongLong()}});
  if (outro.isEmpty()) return QString();
  return UsuarioLogado + QStringLiteral(", CPF de Número [ ") + Cpf.trimmed() +
         QStringLiteral(" ] já existe para o Vendedor [ ") + outro + QStringLiteral(" ] impossível duplicar !!!");
}

}  // namespace

QString GravaVendedor(const LinhaVendedor& Linha, const LinhaVendedor& Original, const QString& SenhaDigitada,
                      const QString& NomeAnterior, TZConnection* Rede,
                      const std::function<void(const QString&)>& Aviso) {
  LinhaVendedor l = Linha;
  l.remove(QStringLiteral("total"));
  if (!SenhaDigitada.isEmpty() && l.value(QStringLiteral("tipousuario")) != u"MODELO")
    l.insert(QStringLiteral("direitosenha"), GeraVerificadorSenha(SenhaDigitada));
  for (const QString& c : ColunasSecretasVendedor())
    if (l.contains(c) && l.value(c) != Original.value(c))
      l.insert(c, l.value(c).isEmpty() ? QString() : ProtegeSegredo(Rede, l.value(c)));
  const QString recnoLido = l.value(QStringLiteral("recno"));
  QString recno;
  ConflitosColunas conflitos;
  ExecutaLancamento(
      [&] {
        // A run repeated after a conflict starts again from the row as read.
        recno = recnoLido;
        conflitos.clear();
        // The nickname is the login: a new or changed one is checked again on
        // the rows locked inside the posting, since another workstation may have
        // stored it after the check made before the save.
        const QString apelido = l.value(QStringLiteral("apelido")).trimmed();
        if (!apelido.isEmpty() && (recno.isEmpty() || apelido != Original.value(QStringLiteral("apelido")).trimmed())) {
          TZQuery outro(Rede);
          outro.SQL.SetText(QStringLiteral(
              "select recno from vendedor where apelido=:apelido and recno<>:recno limit 1 for update"));
          outro.ParamByName(QStringLiteral("apelido"))->SetAsString(apelido);
          outro.ParamByName(QStringLiteral("recno"))->SetAsLargeInt(recno.toLongLong());
          outro.Open();
          if (!outro.IsEmpty())
            throw ERecusaGravacaoVendedor(
                {8, QString(), QStringLiteral("apelido"), UsuarioLogado + QStringLiteral(", já existe funcionário com este apelido !!!")});
        }
        // The CPF, once per company, and the code, with its setting on, likewise.
        const auto mudou = [&](const char* Coluna) {
          const QString c = QLatin1String(Coluna);
          return recno.isEmpty() || l.value(c).trimmed() != Original.value(c).trimmed();
        };
        // The company a new person gets, or an edit moves him to, as the
        // group's register holds it now under a shared lock: one another
        // workstation renamed (its people taking the new name) or deleted since
        // the register listed it would leave him under a name no company bears.
        const QString empresa = l.value(QStringLiteral("empresa")).trimmed();
        if (mudou("empresa") && !EmpresaDoGrupoNoLancamento(Rede, empresa))
          throw ERecusaGravacaoVendedor({1, QString(), QStringLiteral("empresa"),
                                         UsuarioLogado + QStringLiteral(", a empresa [") + empresa +
                                             QStringLiteral("] foi alterada ou excluída em outra estação: nada foi "
                                                            "gravado, escolha a empresa novamente !!!")});
        const QString cpf = l.value(QStringLiteral("cpf")).trimmed();
        if (pais == u"BRASIL" && !SoNumeros(cpf).isEmpty() && (mudou("cpf") || mudou("empresa"))) {
          const QString recusa = cpfDeOutroVendedor(cpf, l.value(QStringLiteral("empresa")), recno, true, Rede);
          if (!recusa.isEmpty())
            throw ERecusaGravacaoVendedor({13, QStringLiteral("Complemento"), QStringLiteral("cpf"), recusa});
        }
        const QString codigo = l.value(QStringLiteral("codigo")).trimmed();
        if (!codigo.isEmpty() && mudou("codigo") &&
            ConfigRedeAtiva(QStringLiteral("vendedorduplicacodigo"), QString(), Rede) &&
            !LinhaSql(Rede,
                      QStringLiteral("select recno from vendedor where codigo=:codigo and recno<>:recno limit 1 for "
                                     "update"),
                      {{QStringLiteral("codigo"), codigo}, {QStringLiteral("recno"), recno.toLongLong()}})
                 .isEmpty())
          throw ERecusaGravacaoVendedor(
              {10, QString(), QStringLiteral("codigo"), UsuarioLogado + QStringLiteral(", código já existe, verifique !!!")});
        // The name the other tables hold now: the stored one (another
        // workstation may have renamed the employee since the edit began).
        QString nomeGravado = NomeAnterior;
        if (recno.isEmpty()) {
          // The number drawn when the row was begun, unless another row holds it
          // meanwhile; a number of its own otherwise.
          qint64 id = l.value(QStringLiteral("id_vendedor")).toLongLong();
          if (id <= 0 || kvschema::TemLinha(Rede, QStringLiteral("select 1 from vendedor where id_vendedor=") +
                                                      QString::number(id) + QStringLiteral(" limit 1")))
            id = NovoIdVendedor(Rede);
          if (id <= 0) throw EDatabaseError(QStringLiteral("não foi possível numerar o novo funcionário"));
          l.insert(QStringLiteral("id_vendedor"), QString::number(id));
          QStringList colunas, valores;
          for (auto i = l.constBegin(); i != l.constEnd(); ++i) {
            if (i.key() == u"recno") continue;
            colunas << i.key();
            valores << valorSql(i.key(), i.value());
          }
          ExecutaSql(QStringLiteral("insert into vendedor (") + colunas.join(u',') + QStringLiteral(") values (") +
                         valores.join(u',') + u')',
                     Rede);
          recno = UltimoRecnoMySql(Rede);
        } else {
          // The row as stored now, under lock: a column this user changed that
          // another workstation changed too since the read keeps what he typed,
          // and he is told which.
          TZQuery gravado(Rede);
          AbreConsultaParametros(&gravado, Rede, QStringLiteral("select * from vendedor where recno=:r for update"),
                                 {{QStringLiteral("r"), recno}});
          if (gravado.IsEmpty())
            throw EDatabaseError(QStringLiteral("o funcionário (registro ") + recno +
                                 QStringLiteral(") foi excluído por outra estação"));
          nomeGravado = gravado.FieldByName(QStringLiteral("nome"))->AsString().trimmed();
          QStringList sets, colunas = l.keys();
          colunas.sort();
          for (const QString& c : colunas) {
            const QString valor = l.value(c), lido = Original.value(c);
            if (c == u"recno" || valor == lido) continue;
            if (const TField* g = gravado.FindField(c)) {
              const QString outro = TextoDoValor(g->IsNull() ? QVariant() : g->Value());
              if (outro != lido && outro != valor)
                conflitos.append({c, lido, outro, valor, CampoSigiloso(c) || ColunasSecretasVendedor().contains(c)});
            }
            sets << c + u'=' + valorSql(c, valor);
            GravaLog(QStringLiteral("Alteração Arquivo"),
                     QStringLiteral("vendedor ") + recno + u' ' + c +
                         (CampoSigiloso(c) ? QString()
                                           : QStringLiteral(" [") + lido + QStringLiteral("] para [") + valor + u']'));
          }
          if (!sets.isEmpty())
            ExecutaSql(QStringLiteral("update vendedor set ") + sets.join(u',') + QStringLiteral(" where recno=") + q(recno),
                       Rede);
          // The companies a user sees are kept under his login: a new login takes
          // them along from the one stored (read under the row's lock), or the
          // renamed user would see every company and a user given the old login
          // later would inherit them.
          const QString apelidoGravado = gravado.FieldByName(QStringLiteral("apelido"))->AsString().trimmed();
          if (apelido != Original.value(QStringLiteral("apelido")).trimmed() && !apelidoGravado.isEmpty() &&
              apelidoGravado != apelido)
            ExecutaSqlLancamento(QStringLiteral("update visiemp set Apelido=:novo where Apelido=:antigo"),
                                 {{QStringLiteral("novo"), apelido}, {QStringLiteral("antigo"), apelidoGravado}}, Rede);
        }
        const QString nome = l.value(QStringLiteral("nome")).trimmed();
        if (!NomeAnterior.isEmpty() && NomeAnterior != nome && !nomeGravado.isEmpty() && nomeGravado != nome)
          carregaNome(nome, nomeGravado, Rede, Aviso);
        AvisaConflitosAlteracao(nullptr, ApelidoLogado, QStringLiteral("Vendedor (Registro=") + recno + u')', conflitos);
      },
      Rede);
  if (Aviso) Aviso(QString());
  return recno;
}

QString RecusaExclusaoVendedor(const QString& Nome, TZConnection* Rede) {
  // Locking reads: inside the deleting posting a commission or a sale another
  // workstation stored since the posting began counts, and one being stored is
  // waited for.
  const QStringList comissao =
      LinhaSql(Rede,
               QStringLiteral("select documento from recpag where cliente=:n and (Tipo=5 or Tipo=6 or tipo=1 or "
                              "tipo=3) limit 1 lock in share mode"),
               {{QStringLiteral("n"), Nome}});
  if (!comissao.isEmpty())
    return QStringLiteral("Este Registro está sendo Utilizado em Comissões Pagar / Pagas [") + comissao.value(0) +
           QStringLiteral("] para poder excluir apague todas os eventos associados ou envie para o historico, ou "
                          "preencha a data de demissão do Vendedor que ele nao aparecerá mais em nenhuma parte do "
                          "sistema !!!");
  const QStringList venda = LinhaSql(
      Rede, QStringLiteral("select numero from venda where vendedor=:n limit 1 lock in share mode"),
      {{QStringLiteral("n"), Nome}});
  if (!venda.isEmpty())
    return QStringLiteral("Este Registro está sendo Utilizado em Movimento de Estoque [") + venda.value(0) +
           QStringLiteral("] para poder excluir  apague todas os eventos associados ou envie para o historico,  ou "
                          "preencha a data de desativação da Revenda que ela não aparecerá mais em nenhuma parte do "
                          "sistema !!!");
  return QString();
}

ExclusaoRegistro ExcluiVendedor(const QString& Recno, const QString& IdVendedor, TZConnection* Rede) {
  // By the row as stored now, read under lock: the name the commissions and
  // sales hold and the nickname his visible companies hold, which another
  // workstation may have changed since the list was read.
  const auto exclui = [&] {
    return ExcluiRegistroConferido(
        Rede, QStringLiteral("vendedor"), Recno.toLongLong(),
        [Rede](TZQuery& Gravado) {
          return RecusaExclusaoVendedor(Gravado.FieldByName(QStringLiteral("nome"))->AsString(), Rede);
        },
        [Rede](TZQuery& Gravado) {
          const QString apelido = Gravado.FieldByName(QStringLiteral("apelido"))->AsString();
          const QString id = Gravado.FieldByName(QStringLiteral("id_vendedor"))->AsString().trimmed();
          if (!apelido.isEmpty())
            ExecutaSqlLancamento(QStringLiteral("delete from visiemp where Apelido=:a"), {{QStringLiteral("a"), apelido}},
                                 Rede);
          if (!id.isEmpty())
            ExecutaSqlLancamento(QStringLiteral("delete from vensenblob where id_vendedor=:i"),
                                 {{QStringLiteral("i"), id}}, Rede);
        });
  };
  if (IdVendedor.trimmed().isEmpty()) return exclui();
  // His rights go under their lock: a refresh running at another workstation
  // would otherwise put back the rows of the keys it found missing.
  ExclusaoRegistro r;
  ComDireitosDoUsuario(Rede, QStringLiteral("vensenblob"), IdVendedor.trimmed(),
                       QStringLiteral("O funcionário não foi excluído"), [&](VezTravaRede& vez) {
                         if (!vez.Vivo(true)) return;
                         r = exclui();
                       });
  return r;
}

// ---- Rights

const QStringList& ModulosDireitos() {
  static const QStringList m = {
      "Todos",          "Temeri",         "Bens",         "Cobrança",          "Dental",
      "Estoque",        "Tovarin",        "Financeiro",   "Quastro",           "Frente de Caixa",
      "Gráficos",       "Pelimar",        "Orvanta Organizer", "Ótica",        "Sardeno",
      "Oficina",        "Pet Clínica",    "Planejamento Orçamentário", "Ponto Eletrônico", "Produção",
      "Calimo",         "Relatório",      "Revenda",      "Sindicato",         "Sistemas visíveis",
      "Sped Fiscal",    "Sped Pis Cofins", "Tabelas gerais", "Tabelas secundárias", "Tele-Marketing",
      "Utilitários",    "Brisvel"};
  return m;
}

QString ModuloDoCatalogo(const QString& Entrada, const QStringList& ModulosCatalogo) {
  const QString alvo = RemoveAcentos(Entrada).toUpper();
  for (const QString& m : ModulosCatalogo)
    if (RemoveAcentos(m).toUpper() == alvo) return m;
  return Entrada;
}

QString SqlArvoreDireitos(const QString& Modulo, const QString& IdVendedor) {
  return QStringLiteral("select recno,id_cfblob,principal,secundario,terciario,quaternario,nome,status from "
                        "vensenblob  where principal=") +
         q(Modulo) + QStringLiteral(" and id_vendedor=") + q(IdVendedor) +
         QStringLiteral(" order by principal,secundario,terciario,quaternario ");
}

QString SqlArvoreMobile(const QString& IdVendedor) {
  return QStringLiteral("select recno,id_cfblob,principal,secundario,terciario,quaternario,nome,status from "
                        "vensenblob  where id_vendedor=") +
         q(IdVendedor) +
         QStringLiteral(" and  mobile<>'' and mobile is not null  order by principal,secundario,terciario,quaternario ");
}

QString IdDaFolha(const QString& Texto) {
  const int a = Texto.indexOf(u'['), f = Texto.indexOf(u']');
  if (a < 0 || f <= a) return QString();
  return Texto.mid(a + 1, f - a - 1).trimmed();
}

bool MarcaDireito(const QString& IdVendedor, const QString& IdCfBlob, bool Concede, TZConnection* Rede) {
  // The leaf names the row by the id the tree read: a profile copied or made
  // again at another workstation since then gave the user new rows, and the
  // old id names none of his, so nothing is written and the caller says so.
  bool achou = false;
  ExecutaLancamento(
      [&] {
        // The user's row locked first, as his deletion takes it before his
        // rights: deleted at another workstation since the tree was read, he
        // has no right left to change.
        if (!UsuarioDosDireitosTravado(Rede, IdVendedor))
          throw ERecusaLancamento(TextoUsuarioExcluido(QStringLiteral("o direito não foi alterado")));
        const qint64 id = IdCfBlob.trimmed().toLongLong();
        achou = !LinhaSql(Rede,
                          QStringLiteral("select recno from vensenblob where id_cfblob=:c and id_vendedor=:v "
                                         "for update"),
                          {{QStringLiteral("c"), id}, {QStringLiteral("v"), IdVendedor.trimmed()}})
                     .isEmpty();
        if (!achou) return;
        const ParametrosSql s{{QStringLiteral("s"), Concede ? QStringLiteral("T") : QStringLiteral("F")},
                              {QStringLiteral("c"), id},
                              {QStringLiteral("v"), IdVendedor.trimmed()}};
        ExecutaSqlLancamento(
            QStringLiteral("update vensenblob set status=:s where id_cfblob=:c and id_vendedor=:v"), s, Rede);
      },
      Rede);
  return achou;
}

QString TextoDireitoRefeito(const QString& Usuario) {
  return Usuario + QStringLiteral(", os direitos desse funcionário foram refeitos em outra estação (perfil copiado "
                                  "ou criado de novo): nada foi gravado, confira a árvore montada de novo !!!");
}

void DefineTodosDireitos(const QString& IdVendedor, const QString& Apelido, const QString& Nome, bool Concede,
                         TZConnection* Rede) {
  GravaLog(QStringLiteral("Direitos"), (Concede ? QStringLiteral("definindo direito a tudo para ")
                                                : QStringLiteral("foi tirado todos os direitos no sistema de ")) +
                                           Nome);
  const QString status = Concede ? QStringLiteral("T") : QStringLiteral("F");
  // Rows another workstation made since the person was seen without any (his
  // first login there, a profile made there) are kept by the creation as they
  // stand: the status asked is then given to every row, as when he had them.
  if (!kvschema::TemLinha(Rede, QStringLiteral("select * from vensenblob where id_vendedor=") + q(IdVendedor) +
                                    QStringLiteral(" limit 0,1")) &&
      !AtivaPrimeiroAcessoId(Rede, IdVendedor, status))
    return;
  // Under his rights' lock: a refresh at another workstation inserts the keys
  // he lacks batch by batch, and those inserted after this update would keep
  // their default status.
  const QString naoFeito = QStringLiteral("Os direitos do usuário não foram alterados");
  ComDireitosDoUsuario(Rede, QStringLiteral("vensenblob"), IdVendedor.trimmed(), naoFeito, [&](VezTravaRede& vez) {
    if (!vez.Vivo(true)) return;
    // Deleted at another workstation since his rows were seen, he is told so:
    // the update would find none of his rows, or leave ones nobody holds.
    bool excluido = false;
    ExecutaLancamento(
        [&] {
          excluido = !UsuarioDosDireitosTravado(Rede, IdVendedor);
          if (excluido) return;
          ExecutaSqlLancamento(QStringLiteral("update vensenblob set status=:s where id_vendedor=:v"),
                               {{QStringLiteral("s"), status}, {QStringLiteral("v"), IdVendedor.trimmed()}}, Rede);
        },
        Rede);
    if (excluido) AvisaUsuarioExcluido(naoFeito);
  });
}

void RecriaPerfilDireitos(const QString& IdVendedor, const QString& Apelido, bool Tudo, TZConnection* Rede) {
  RecriaDireitosUsuario(Rede, IdVendedor, Tudo ? QStringLiteral("T") : QStringLiteral("F"));
}

QStringList ModulosDireitosDoUsuario(const QString& IdVendedor, TZConnection* Rede) {
  QStringList r;
  for (const QStringList& l : kvschema::Linhas(
           Rede, QStringLiteral("select distinct principal from vensenblob where id_vendedor=") + q(IdVendedor)))
    r << l.value(0);
  return r;
}

QStringList LoginsComPerfilDireitos(TZConnection* Rede) {
  QStringList r;
  for (const QStringList& l :
       kvschema::Linhas(Rede, QStringLiteral("select apelido from vendedor where (demissao is null or demissao=0) and "
                                             "(direitosenha is not null and direitosenha<>'') order by apelido")))
    r << l.value(0);
  return r;
}

QString TextoArvoreDireitosVazia(const QString& Usuario) {
  return Usuario + QStringLiteral(", esse funcionário ainda não tem nenhum direito definido click no botão (copiar) "
                                  "para criar o perfil de direitos !!!");
}

namespace {
bool copiaPerfilTravado(const QString& IdDestino, const QString& idOrigem, TZConnection* Rede,
                        const std::function<void(int, int)>& Progresso);
}  // namespace

bool CopiaPerfilDireitos(const QString& IdDestino, const QString& Origem, TZConnection* Rede,
                         const std::function<void(int, int)>& Progresso) {
  const QString idOrigem =
      kvschema::Valor(Rede, QStringLiteral("select id_vendedor from vendedor where apelido=") + q(Origem) +
                                QStringLiteral(" and id_vendedor is not null and id_vendedor<>0 limit 1"));
  if (idOrigem.isEmpty() || IdDestino.isEmpty()) return false;
  // The user's own profile is the one he has already: copied it would go with
  // the delete before its rows were read again, leaving him no right at all.
  if (idOrigem.trimmed() == IdDestino.trimmed()) return true;
  // The user's rows are written under his lock: a refresh of his rights at
  // another workstation would delete the copied rows it had not confirmed.
  bool copiou = false;
  return ComDireitosDoUsuario(Rede, QStringLiteral("vensenblob"), IdDestino.trimmed(),
                              QStringLiteral("O perfil de direitos não foi copiado"),
                              [&](VezTravaRede& vez) {
                                if (!vez.Vivo(true)) return;
                                copiou = copiaPerfilTravado(IdDestino, idOrigem, Rede, Progresso);
                              }) &&
         copiou;
}

namespace {
// False, with nothing deleted, when the source is no longer stored (deleted at
// another workstation since his id was read): his rows, gone with him, would
// leave the user without any row.
bool copiaPerfilTravado(const QString& IdDestino, const QString& idOrigem, TZConnection* Rede,
                        const std::function<void(int, int)>& Progresso) {
  bool copiou = false;
  ExecutaLancamento(
      [&] {
        copiou = false;
        // The user the rows go to, his row locked: deleted at another
        // workstation since the register showed him, the copy would leave a
        // whole profile under an id nobody holds.
        if (!UsuarioDosDireitosTravado(Rede, IdDestino))
          throw ERecusaLancamento(TextoUsuarioExcluido(QStringLiteral("o perfil de direitos não foi copiado")));
        // The source read again under a shared lock: a delete of him under way
        // is waited for and then seen, and none starts before the copy is in.
        if (!kvschema::TemLinha(Rede, QStringLiteral("select 1 from vendedor where id_vendedor=") + q(idOrigem) +
                                          QStringLiteral(" limit 1 lock in share mode")))
          return;
        copiou = true;
        ExecutaSql(QStringLiteral("delete from vensenblob where id_vendedor=") + q(IdDestino), Rede);
        const int total = kvschema::Valor(Rede, QStringLiteral("select count(*) from vensenblob where id_vendedor=") +
                                                    q(idOrigem))
                              .toInt();
        // One statement copies every row; the ids are numbered from the recnos.
        ExecutaSql(QStringLiteral("insert into vensenblob (id_vendedor,principal,secundario,terciario,quaternario,"
                                  "mobile,nome,status) select ") +
                       q(IdDestino) +
                       QStringLiteral(",principal,secundario,terciario,quaternario,mobile,nome,status from vensenblob "
                                      "where id_vendedor=") +
                       q(idOrigem) + QStringLiteral(" order by recno"),
                   Rede);
        ExecutaSql(QStringLiteral("update vensenblob set id_cfblob=recno where id_cfblob is null"), Rede);
        if (Progresso) Progresso(total, total);
      },
      Rede);
  return copiou;
}
}  // namespace

QString NumeroSenhaRemota(const std::function<int()>& Sorteio) {
  for (;;) {
    const QString n = QString::number(Sorteio());
    if (n.size() == 5 && !n.contains(u'0')) return n;
  }
}

QString FormulaDaSenhaRemota(const QString& Formula, const QString& Numero) {
  QString r = Formula;
  const QString letras = QStringLiteral("ABCDE");
  for (int i = 0; i < 5 && i < Numero.size(); ++i) r.replace(letras[i], Numero[i]);
  return r;
}

QString TextoSenhaRemota(double Valor, int CodigoErro) {
  if (CodigoErro != 0)
    return QStringLiteral("Senha: fórmula não calculada (") + kv::exp::TextoErroExpressao(CodigoErro) + u')';
  return QStringLiteral("Senha: ") + QString::number(static_cast<qint64>(Valor));
}

QString SqlDespesasTrabalhistas(bool ComFuncionario) {
  const QString onde = QStringLiteral(" from vendedor where salario>0 and (demissao is null or demissao=' ') order by total desc");
  if (!ComFuncionario)
    return QStringLiteral(
               "select nome,coalesce(Salario,0) as Salario,coalesce(alimentacao,0) as alimentacao,"
               "coalesce(bonificacao,0) as bonificacao,coalesce(transporte,0) as transporte,coalesce(saude,0) as saude,"
               "coalesce(bonustecnico,0) as bonustecnico,coalesce(dentista,0) as dentista,0 as fgts,0 as inss,"
               "0 as decimoterceiro,0 as ferias,0 as anuenio,(coalesce(Salario,0)+coalesce(alimentacao,0)+"
               "coalesce(bonificacao,0)+coalesce(transporte,0)+coalesce(saude,0)+coalesce(bonustecnico,0)+"
               "coalesce(dentista,0)) as total") +
           onde;
  return QStringLiteral(
             "select nome,coalesce(Salario,0) as Salario,coalesce(fgts,0) as fgts,coalesce(inss,0) as inss,"
             "coalesce(alimentacao,0) as alimentacao,coalesce(decimoterceiro,0) as decimoterceiro,"
             "coalesce(bonificacao,0) as bonificacao,coalesce(transporte,0) as transporte,coalesce(saude,0) as saude,"
             "coalesce(bonustecnico,0) as bonustecnico,coalesce(dentista,0) as dentista,coalesce(ferias,0) as ferias,"
             "coalesce(anuenio,0) as anuenio,(coalesce(Salario,0)+coalesce(fgts,0)+coalesce(inss,0)+"
             "coalesce(alimentacao,0)+coalesce(decimoterceiro,0)+coalesce(bonificacao,0)+coalesce(transporte,0)+"
             "coalesce(saude,0)+coalesce(bonustecnico,0)+coalesce(dentista,0)+coalesce(ferias,0)+"
             "coalesce(anuenio,0)) as total") +
         onde;
}

QString CodigoVendedor(const QString& Texto) {
  const QString digitos = SoNumeros(Texto);
  if (digitos.isEmpty()) return QString();
  return CompletaZeros(digitos.toLongLong(), 4);
}

QString RecusaCpfVendedor(const QString& Cpf, const QString& Empresa, const QString& Recno, const QString& Pais,
                          TZConnection* Rede) {
  const QString cpf = Cpf.trimmed();
  if (Pais != u"BRASIL" || cpf.isEmpty()) return QString();
  if (!ValidaCpf(cpf)) return UsuarioLogado + QStringLiteral(", dígito verificador do CPF incorreto. Verifique !!!");
  return cpfDeOutroVendedor(cpf, Empresa, Recno, false, Rede);
}

QString HoraPonto(const QString& Texto, bool* Valida) {
  *Valida = true;
  const QString t = Texto.trimmed();
  if (t.isEmpty() || t == u":") return QString();
  const QTime h = QTime::fromString(t.left(5), QStringLiteral("hh:mm"));
  if (!h.isValid()) {
    *Valida = false;
    return QString();
  }
  return h.toString(QStringLiteral("hh:mm"));
}

QDate DataDoVendedor(const QString& Texto, bool* Valida) {
  *Valida = true;
  bool numero = false;
  // A one-digit day typed without its zero ("5/03/2026") is a day as well.
  QString primeiros = Texto.left(2);
  if (primeiros.endsWith(u'/')) primeiros.chop(1);
  const int dia = primeiros.trimmed().toInt(&numero);
  if (!numero || dia <= 0) return QDate();
  // As the date edits hand it over: " 5/06/2026" is the 5th, "15/06/26" in 2026,
  // "5 /06/2026" no date.
  const QDate d = DataDigitadaDiaMesAno(Texto.trimmed().left(10));
  if (!d.isValid()) *Valida = false;
  return d;
}

QString ComEmpresasVisiveis(const QString& Onde, const QStringList& Visiveis, const QStringList& Grupo) {
  if (Visiveis.size() == Grupo.size()) return Onde;
  QStringList lista;
  for (const QString& e : Visiveis) lista << q(e);
  const QString so = QStringLiteral("empresa in (") + (lista.isEmpty() ? QStringLiteral("''") : lista.join(u',')) + u')';
  return Onde.isEmpty() ? so : u'(' + Onde + QStringLiteral(") and ") + so;
}

QString TextoDoValor(const QVariant& Valor) {
  if (!Valor.isValid() || Valor.isNull()) return QString();
  switch (Valor.typeId()) {
    case QMetaType::QDate:
      return Valor.toDate().toString(QStringLiteral("yyyy-MM-dd"));
    case QMetaType::QTime:
      return Valor.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime:
      return Valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    case QMetaType::Double:
    case QMetaType::Float:
      return QString::number(Valor.toDouble(), 'f', 4);
    default:
      return Valor.toString();
  }
}

QList<ColunaListagem> ColunasListagemSintetica(bool Supervisor) {
  QList<ColunaListagem> c = {{"Nome", 150, "nome"},
                             {"Admissão", 54, "admissao"},
                             {"Função", 80, "tipo"},
                             {"Nascimento", 58, "aniversario", false, true},
                             {"Dados Bancários", 84, "dadosbancarios"}};
  if (Supervisor) c << ColunaListagem{"Salário", 60, "salario", true};
  c << ColunaListagem{"Telefone", 90, "foneresidencial"} << ColunaListagem{"Endereco", Supervisor ? 120 : 130, "endereco"};
  return c;
}

const QList<CampoListagemAnalitica>& LayoutListagemAnalitica() {
  static const QList<CampoListagemAnalitica> l = [] {
    const QString data = QStringLiteral("dd/mm/yyyy"), valor = QStringLiteral("#,##0.00");
    return QList<CampoListagemAnalitica>{
        {1, QStringLiteral("Nome"), 0, 30, QStringLiteral("nome"), 215, {}},
        {1, QStringLiteral("Identidade"), 250, 50, QStringLiteral("Identidade"), 110, {}},
        {1, QStringLiteral("CPF:"), 415, 22, QStringLiteral("Cpf"), 100, {}},
        {1, QStringLiteral("Nascimento"), 545, 52, QStringLiteral("Aniversario"), 70, data},
        {2, QStringLiteral("Endereço:"), 0, 45, QStringLiteral("Endereco"), 200, {}},
        {2, QStringLiteral("Bairro:"), 250, 32, QStringLiteral("Bairro"), 128, {}},
        {2, QStringLiteral("Estado:"), 415, 36, QStringLiteral("Estado"), 90, {}},
        {2, QStringLiteral("CEP:"), 545, 22, QStringLiteral("Cep"), 80, {}},
        {3, QStringLiteral("Cidade:"), 0, 34, QStringLiteral("Cidade"), 211, {}},
        {3, QStringLiteral("Email:"), 250, 30, QStringLiteral("Email"), 260, {}},
        {3, QStringLiteral("Telefones"), 545, 45, QStringLiteral("FoneComercial"), 62, {}},
        {3, QString(), 654, 0, QStringLiteral("FoneResidencial"), 64, {}},
        {4, QStringLiteral("Histórico:"), 0, 45, QStringLiteral("Historico"), 200, {}},
        {4, QStringLiteral("% Comissão:"), 250, 52, QStringLiteral("Percentual"), 60, valor},
        {4, QStringLiteral("Valor Fixo:"), 415, 48, QStringLiteral("ValorFixo"), 77, valor},
        {4, QStringLiteral("Admissão:"), 545, 42, QStringLiteral("Admissao"), 80, data}};
  }();
  return l;
}

double TopoLinhaAnalitica(int Linha) { return 2 + 16 * (Linha - 1); }

QString TituloTerciarioAnalitica(const QString& DescricaoFiltro, int Quantidade) {
  return QStringLiteral("(") + (DescricaoFiltro.isEmpty() ? QStringLiteral("Todo o Arquivo") : DescricaoFiltro) +
         QStringLiteral(") (Total de Vendedores ") + QString::number(Quantidade) + QStringLiteral(")");
}

const QStringList& TiposImpressaoVendedor() {
  static const QStringList t = {QStringLiteral("Listagem Analítica"), QStringLiteral("Listagem Sintética"),
                                QStringLiteral("Despesas trabalhistas mensal"),
                                QStringLiteral("Despesas trabalhistas com funcionário")};
  return t;
}

TipoImpressaoVendedor TipoImpressaoDoTexto(const QString& Texto) {
  const qsizetype i = TiposImpressaoVendedor().indexOf(Texto);
  return i < 0 ? TipoImpressaoVendedor::Nenhum : static_cast<TipoImpressaoVendedor>(i);
}

void PreparaAtividadesVendedor(TZQuery* Consulta, const QString& IdVendedor) {
  Consulta->Close();
  Consulta->SQL.SetText(QStringLiteral(
      "select a.recno,a.id_vendedor,a.id_atividade,i.NomeAtividade,i.DescricaoAtividade from vendedoratividade a"
      " left join icatividade i on i.recno=a.id_atividade where a.id_vendedor=:id order by i.NomeAtividade,a.recno"));
  Consulta->ParamByName(QStringLiteral("id"))->SetAsLargeInt(IdVendedor.toLongLong());
}

namespace {

// The person's row locked inside the posting: two workstations giving him
// activities at once take their turns, so each one's check of what he already
// has sees what the other stored. False when the person is no longer stored
// (deleted at another workstation since the register read him); Setor, when
// given, takes the sector he holds as stored.
bool travaPessoaDasAtividades(TZConnection* Rede, const QString& IdVendedor, qint64* Setor = nullptr) {
  TZQuery trava(Rede);
  trava.SQL.SetText(QStringLiteral("select recno,coalesce(id_setor,0) from vendedor where id_vendedor=:v for update"));
  trava.ParamByName(QStringLiteral("v"))->SetAsLargeInt(IdVendedor.toLongLong());
  trava.Open();
  if (trava.IsEmpty()) return false;
  if (Setor) *Setor = trava.Fields(1)->AsLargeInt();
  return true;
}

// A sector's number as the screen holds it: empty is none (0).
qint64 numeroDoSetor(const QString& Setor) { return Setor.trimmed().toLongLong(); }

}  // namespace

GravacaoAtividade GravaAtividadeVendedor(const QString& Recno, const QString& IdVendedor, qint64 IdAtividade,
                                         TZConnection* Rede) {
  if (IdAtividade <= 0) return GravacaoAtividade::Cancelada;
  GravacaoAtividade r = GravacaoAtividade::Gravada;
  ExecutaLancamento(
      [&] {
        r = GravacaoAtividade::Gravada;
        if (!travaPessoaDasAtividades(Rede, IdVendedor)) {
          r = GravacaoAtividade::Excluida;
          return;
        }
        // The activity chosen in the list, read again under a shared lock: one
        // another workstation deleted from the register since the list showed
        // it would be stored as an activity of no name, in no procedure; one
        // being deleted now waits for this row, or this row for the delete.
        TZQuery atividade(Rede);
        atividade.SQL.SetText(QStringLiteral("select recno from icatividade where recno=:a lock in share mode"));
        atividade.ParamByName(QStringLiteral("a"))->SetAsLargeInt(IdAtividade);
        atividade.Open();
        if (atividade.IsEmpty()) {
          r = GravacaoAtividade::AtividadeExcluida;
          return;
        }
        TZQuery outra(Rede);
        outra.SQL.SetText(QStringLiteral(
            "select recno from vendedoratividade where id_vendedor=:v and id_atividade=:a and recno<>:r limit 1"));
        outra.ParamByName(QStringLiteral("v"))->SetAsLargeInt(IdVendedor.toLongLong());
        outra.ParamByName(QStringLiteral("a"))->SetAsLargeInt(IdAtividade);
        outra.ParamByName(QStringLiteral("r"))->SetAsLargeInt(Recno.toLongLong());
        outra.Open();
        if (!outra.IsEmpty()) {
          r = GravacaoAtividade::Duplicada;
          return;
        }
        if (!Recno.isEmpty()) {
          // The row the list showed, held: gone at another workstation, nothing
          // is written. Its count after the update cannot tell, as a row given
          // the activity it already holds changes nothing and counts none.
          TZQuery linha(Rede);
          linha.SQL.SetText(
              QStringLiteral("select recno from vendedoratividade where recno=:r and id_vendedor=:v for update"));
          linha.ParamByName(QStringLiteral("r"))->SetAsLargeInt(Recno.toLongLong());
          linha.ParamByName(QStringLiteral("v"))->SetAsLargeInt(IdVendedor.toLongLong());
          linha.Open();
          if (linha.IsEmpty()) {
            r = GravacaoAtividade::Excluida;
            return;
          }
        }
        TZQuery q(Rede);
        if (Recno.isEmpty()) {
          q.SQL.SetText(QStringLiteral("insert into vendedoratividade (id_vendedor,id_atividade) values (:v,:a)"));
        } else {
          q.SQL.SetText(QStringLiteral("update vendedoratividade set id_atividade=:a where recno=:r and id_vendedor=:v"));
          q.ParamByName(QStringLiteral("r"))->SetAsLargeInt(Recno.toLongLong());
        }
        q.ParamByName(QStringLiteral("v"))->SetAsLargeInt(IdVendedor.toLongLong());
        q.ParamByName(QStringLiteral("a"))->SetAsLargeInt(IdAtividade);
        q.ExecSQL();
      },
      Rede);
  return r;
}

void ExcluiAtividadeVendedor(const QString& Recno, TZConnection* Rede) {
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("delete from vendedoratividade where recno=:r"));
  q.ParamByName(QStringLiteral("r"))->SetAsLargeInt(Recno.toLongLong());
  q.ExecSQL();
}

int ImportaAtividadesDoSetor(const QString& IdVendedor, const QString& IdSetor, const QString& SetorLido,
                             TZConnection* Rede) {
  if (IdSetor.trimmed().isEmpty()) return 0;
  int incluidas = 0;
  // Under the person's lock, as an activity given alone: one another
  // workstation is giving him now (checked, not yet stored) is stored once.
  ExecutaLancamento(
      [&] {
        incluidas = 0;
        qint64 setorGravado = 0;
        if (!travaPessoaDasAtividades(Rede, IdVendedor, &setorGravado)) {
          incluidas = -1;
          return;
        }
        // The sector the screen shows is the person's only while it is the one
        // stored, or one this user chose himself: another workstation that moved
        // him to another sector since the register read him would have him
        // given the activities of the sector he left.
        if (numeroDoSetor(IdSetor) == numeroDoSetor(SetorLido) && setorGravado != numeroDoSetor(SetorLido)) {
          incluidas = SetorAlteradoEmOutraEstacao;
          return;
        }
        TZQuery q(Rede);
        q.SQL.SetText(QStringLiteral(
            "insert into vendedoratividade (id_vendedor,id_atividade) select :v,i.recno from icatividade i"
            " where i.id_setor=:s and not exists (select 1 from vendedoratividade a where a.id_vendedor=:v2"
            " and a.id_atividade=i.recno)"));
        q.ParamByName(QStringLiteral("v"))->SetAsLargeInt(IdVendedor.toLongLong());
        q.ParamByName(QStringLiteral("v2"))->SetAsLargeInt(IdVendedor.toLongLong());
        q.ParamByName(QStringLiteral("s"))->SetAsString(IdSetor.trimmed());
        q.ExecSQL();
        incluidas = static_cast<int>(q.RowsAffected());
      },
      Rede);
  return incluidas;
}

QString RecusaEmpresaVisivel(const QString& Empresa, const QString& Apelido, bool Trava, TZConnection* Rede,
                             QString* Gravada) {
  const QString trava = Trava ? QStringLiteral(" lock in share mode") : QString();
  if (Trava && PrimeiroValorSql(Rede, QStringLiteral("select recno from vendedor where apelido=:a limit 1") + trava,
                                {{QStringLiteral("a"), Apelido}})
                   .isEmpty())
    return UsuarioLogado + QStringLiteral(", este funcionário foi excluído em outra estação: nada foi gravado !!!");
  const QString nome = PrimeiroValorSql(
      Rede, QStringLiteral("select descricao from empresa where descricao=:e order by recno limit 1") + trava,
      {{QStringLiteral("e"), Empresa.trimmed()}});
  if (nome.isEmpty())
    return UsuarioLogado + QStringLiteral(", empresa [") + Empresa.trimmed() +
           QStringLiteral("] não cadastrada na tabela de empresas do grupo, escolha-a com [F3] !!!");
  if (Gravada) *Gravada = nome;
  return QString();
}

QString IdDoSetor(const QString& Setor, TZConnection* Rede) {
  TZQuery q(Rede);
  q.SQL.SetText(QStringLiteral("select recno from setor where descricao=:d limit 1"));
  q.ParamByName(QStringLiteral("d"))->SetAsString(Setor);
  q.Open();
  return q.IsEmpty() ? QString() : q.Fields(0)->AsString();
}

QString NomeArquivoListaEmail(const QString& Digitado) {
  // Only a file name: folders typed in the name would write outside the
  // program's list folder.
  QString nome = Digitado.trimmed();
  nome = nome.mid(std::max(nome.lastIndexOf(u'/'), nome.lastIndexOf(u'\\')) + 1).trimmed();
  nome.remove(QRegularExpression(QStringLiteral("[:*?\"<>|\\x00-\\x1f]")));
  if (nome.isEmpty() || nome == u"." || nome == u"..") return QString();
  if (!nome.contains(QStringLiteral(".txt"), Qt::CaseInsensitive)) nome += QStringLiteral(".txt");
  return nome;
}

QString LinhaListaEmail(const QList<QPair<QString, QString>>& NomesEmails) {
  QString linha;
  for (const auto& [nome, email] : NomesEmails)
    if (!email.trimmed().isEmpty()) linha += nome + u'<' + email.trimmed() + QStringLiteral(">;");
  return linha;
}
