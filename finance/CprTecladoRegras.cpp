#include "finance/CprTecladoRegras.h"

#include "common/core/LinhaDaEmpresa.h"
#include "db/UntFuncoesSql.h"
#include "finance/SessaoFinanceiro.h"
#include "platform/KvBancoQuery.h"

namespace {
// The virtual key codes of F3 to F6.
constexpr int TeclaF3 = 0x72, TeclaF4 = 0x73, TeclaF5 = 0x74, TeclaF6 = 0x75;

bool mesmoCampoTeclado(const QString& a, const char* b) { return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0; }

ConsultaTeclado consultaTeclado(const char* Tabela, const char* Banco, const char* Coluna, const char* Copia, int L1,
                                int L2, int L3, int Base, const char* Titulo, const char* Extra1 = "",
                                const char* Extra2 = "") {
  ConsultaTeclado c;
  c.Existe = true;
  c.Tabela = QLatin1String(Tabela);
  c.Banco = QLatin1String(Banco);
  c.Coluna = QLatin1String(Coluna);
  c.Copia = QLatin1String(Copia);
  c.Largura1 = L1;
  c.Largura2 = L2;
  c.Largura3 = L3;
  c.Base = Base;
  c.Titulo = QString::fromUtf8(Titulo);
  c.Extra1 = QLatin1String(Extra1);
  c.Extra2 = QLatin1String(Extra2);
  return c;
}
// The resellers not dismissed, Coluna searched and copied.
ConsultaTeclado revendedoresTeclado(const char* Coluna) {
  ConsultaTeclado c = consultaTeclado("Revenda", "rede", Coluna, Coluna, 500, 15, 45, 40, "Relação de Revendedor",
                                      "Estado", "RazaoSocial");
  c.Filtro = QStringLiteral(" where Demissao='' or Demissao is null");
  return c;
}
}  // namespace

ConsultaTeclado ConsultaDoDetalhe(const QString& Campo, const QString& Contexto, const QString& Centro) {
  if (mesmoCampoTeclado(Campo, "CustoPrincipal")) {
    ConsultaTeclado c =
        consultaTeclado("ccustop", "rede", "Descricao", "Descricao", 250, 0, 0, 110, "Centros de Resultado");
    c.Filtro = QStringLiteral(" where (TipoX=:contexto or TipoX='A')");
    c.Parametros = {{QStringLiteral("contexto"), Contexto}};
    return c;
  }
  if (mesmoCampoTeclado(Campo, "CustoSecundario")) {
    ConsultaTeclado c = consultaTeclado("ccustos", "rede", "Descricao", "Descricao", 250, 0, 0, 110, "Plano de Contas");
    c.Filtro = QStringLiteral(
        " where (TipoX=:contexto or TipoX='A') and (not exists (select 1 from prisec where Principal=:centro) or "
        "Descricao in (select Secundario from prisec where Principal=:centro))");
    c.Parametros = {{QStringLiteral("contexto"), Contexto}, {QStringLiteral("centro"), Centro}};
    return c;
  }
  return {};
}

QString BotaoDoAtalho(PainelTeclado Painel, int Letra) {
  struct Atalho {
    PainelTeclado Painel;
    char Letra;
    const char* Botao;
  };
  static const Atalho atalhos[] = {
      {PainelTeclado::Distribuir, 'E', "BtExcluirDistribuir"},
      {PainelTeclado::Distribuir, 'L', "BtCancelarDistribuir"},
      {PainelTeclado::Distribuir, 'S', "BtGravarDistribuir"},
      {PainelTeclado::Distribuir, 'D', "BtExecutaDistribuicao"},
      {PainelTeclado::Filtro, 'C', "BtCancelarFiltro"},
      {PainelTeclado::Filtro, 'F', "BtFiltroSiga"},
      {PainelTeclado::Filtro, 'L', "BtLimparCampo"},
      {PainelTeclado::Filtro, 'P', "BtImprime"},
      {PainelTeclado::Filtro, 'W', "BtPreview"},
      {PainelTeclado::Lista, 'B', "BtBoleto"},
      {PainelTeclado::Lista, 'C', "BtConciliado"},
      {PainelTeclado::Lista, 'E', "BtExcluir"},
      {PainelTeclado::Lista, 'F', "BtFiltro"},
      {PainelTeclado::Lista, 'H', "BtCheque"},
      {PainelTeclado::Lista, 'K', "BtOrvanta"},
      {PainelTeclado::Lista, 'L', "BtCancelar"},
      {PainelTeclado::Lista, 'M', "BtComissao"},
      {PainelTeclado::Lista, 'N', "BtClonar"},
      {PainelTeclado::Lista, 'P', "BtImprimir"},
      {PainelTeclado::Lista, 'R', "BtRealizado"},
      {PainelTeclado::Lista, 'S', "BtGravar"},
      {PainelTeclado::Lista, 'U', "BtDistribuir"},
      {PainelTeclado::Lista, 'V', "BtVinculado"},
      {PainelTeclado::Lista, 'X', "BtBaixaMultipla"},
      {PainelTeclado::Lista, 'Z', "BtRefresh"},
  };
  for (const Atalho& a : atalhos)
    if (a.Painel == Painel && a.Letra == Letra) return QLatin1String(a.Botao);
  return {};
}

bool TeclaDeNavegacao(int Codigo) {
  static const int teclas[] = {12, 19, 20, 33, 34, 35, 36, 37, 38, 39, 40, 144, 145};
  for (int t : teclas)
    if (t == Codigo) return true;
  return false;
}

GrupoCliente GrupoDoRotulo(const QString& Rotulo) {
  if (Rotulo.startsWith(QLatin1String("Fornec"))) return GrupoCliente::Fornecedor;
  if (Rotulo.startsWith(QLatin1String("Cliente"))) return GrupoCliente::Cliente;
  if (Rotulo.startsWith(QLatin1String("Revenda"))) return GrupoCliente::Revenda;
  return GrupoCliente::Outro;
}

ConsultaTeclado ConsultaDaLista(const SessaoFinanceiro& S, int Tecla, const QString& Campo, const QString& Rotulo,
                                const QString& EmpresaLancamento) {
  const GrupoCliente g = GrupoDoRotulo(Rotulo);
  const bool cliente = mesmoCampoTeclado(Campo, "Cliente");
  if (cliente && g == GrupoCliente::Fornecedor && Tecla == TeclaF5)
    return consultaTeclado("Indica", "rede", "Indicacao", "Indicacao", 400, 20, 40, 40, "Relação de Indicadores",
                           "Comissao", "ContaDeposito");
  if (cliente && g == GrupoCliente::Fornecedor && Tecla == TeclaF6)
    return consultaTeclado("revenda", "rede", "Fantasia", "fantasia", 400, 20, 40, 40, "Relação de Revendas", "uf",
                           "Nome");
  if (cliente && (g == GrupoCliente::Fornecedor || g == GrupoCliente::Cliente) && Tecla == TeclaF4) {
    ConsultaTeclado c = consultaTeclado("Vendedor", "rede", "Nome", "nome", 300, 0, 25, 75, "Relação de Funcionários",
                                        "Tipo");
    c.Filtro = QStringLiteral(" where empresa=:empresa and (Demissao is null or Demissao='')");
    c.Parametros = {{QStringLiteral("empresa"), EmpresaLancamento}};
    c.Verifica = QStringLiteral("funcionário");
    return c;
  }
  if (cliente && g == GrupoCliente::Cliente && Tecla == TeclaF5) return revendedoresTeclado("Fantasia");
  if (cliente && g == GrupoCliente::Cliente && Tecla == TeclaF3) {
    ConsultaTeclado c;
    c.Existe = true;
    c.CentroCliente = true;
    c.Verifica = QStringLiteral("cliente");
    return c;
  }
  // The rows below need an entry (or the include button).
  if (mesmoCampoTeclado(Campo, "Loteconta") && Tecla == TeclaF3) {
    ConsultaTeclado c = consultaTeclado("conta", "rede", "ClienteConta", "ClienteConta", 250, 0, 0, 110,
                                        "Contas bancárias");
    c.Filtro = QStringLiteral(" where layoutcnab<>''");
    return c;
  }
  if (mesmoCampoTeclado(Campo, "Empresa") && Tecla == TeclaF3) {
    ConsultaTeclado c = consultaTeclado("", "Tmp", "Descricao", "Descricao", 250, 0, 0, 110, "Empresas do Grupo");
    c.Tabela = S.TabelaMaquina(QStringLiteral("tempempresav"));
    return c;
  }
  if (cliente && g == GrupoCliente::Revenda && Tecla == TeclaF3) return revendedoresTeclado("Fantasia");
  if (cliente && g == GrupoCliente::Revenda && Tecla == TeclaF4) {
    ConsultaTeclado c = consultaTeclado("Vendedor", "rede", "Nome", "Nome", 300, 0, 25, 75, "Relação de Funcionários",
                                        "Tipo");
    c.Filtro = QStringLiteral(" where (Demissao='' or Demissao is null) and (empresa=:empresa)");
    c.Parametros = {{QStringLiteral("empresa"), EmpresaLancamento}};
    return c;
  }
  if (cliente && g == GrupoCliente::Fornecedor && Tecla == TeclaF3) {
    ConsultaTeclado c = consultaTeclado("Fornec", "rede", "Fantasia", "Fantasia", 350, 0, 20, 80,
                                        "Relação de Fornecedores", "Empresa");
    c.Verifica = QStringLiteral("fornecedor");
    return c;
  }
  return {};
}

ConsultaTeclado ConsultaDaDistribuicao(const SessaoFinanceiro& S, int Tecla, const QString& Campo,
                                       const QString& Rotulo) {
  const GrupoCliente g = GrupoDoRotulo(Rotulo);
  if (Tecla == TeclaF3 && mesmoCampoTeclado(Campo, "formapagamento"))
    return consultaTeclado("formapag", "rede", "Descricao", "Descricao", 250, 0, 0, 110, "Formas de Pagamento");
  if (Tecla == TeclaF3 && mesmoCampoTeclado(Campo, "empresa")) {
    ConsultaTeclado c = consultaTeclado("", "Tmp", "Descricao", "Descricao", 250, 0, 0, 110, "Empresas do Grupo");
    c.Tabela = S.TabelaMaquina(QStringLiteral("tempempresav"));
    return c;
  }
  if (!mesmoCampoTeclado(Campo, "cliente")) return {};
  if (g == GrupoCliente::Cliente && Tecla == TeclaF3) {
    ConsultaTeclado c = consultaTeclado("Cliente", "rede", "fantasia", "fantasia", 350, 0, 20, 80,
                                        "Relação de Clientes", "Empresa");
    c.Direito = QStringLiteral("aeivercliente");
    return c;
  }
  if (g == GrupoCliente::Cliente && Tecla == TeclaF5) return revendedoresTeclado("Nome");
  if (g == GrupoCliente::Fornecedor && Tecla == TeclaF3)
    return consultaTeclado("fornec", "rede", "Fantasia", "Fantasia", 350, 0, 20, 80, "Relação de Fornecedores",
                           "Empresa");
  if (g == GrupoCliente::Fornecedor && Tecla == TeclaF4)
    return consultaTeclado("Vendedor", "rede", "Nome", "Nome", 300, 0, 25, 75, "Relação de Funcionários", "Tipo");
  if (g == GrupoCliente::Fornecedor && Tecla == TeclaF5)
    return consultaTeclado("Indica", "rede", "Indicacao", "Indicacao", 400, 20, 40, 40, "Relação de Indicadores",
                           "Comissao", "ContaDeposito");
  return {};
}

QString EmpresaDaContraparte(TZConnection* Rede, const QString& Tabela, const QString& Coluna, const QString& Nome,
                             const QString& EmpresaLancamento) {
  TZQuery q(Rede);
  if (!AbreConsultaParametros(&q, Rede,
                              QStringLiteral("select coalesce(empresa,'') from %1 where %2=:nome").arg(Tabela, Coluna) +
                                  EmpresaPrimeiroSql(),
                              {{QStringLiteral("nome"), Nome}, {QStringLiteral("empresa"), EmpresaLancamento.trimmed()}}) ||
      q.Eof())
    return {};
  return q.Fields(0)->AsString().trimmed();
}

ChecagemEmpresa ChecaEmpresaContraparte(const SessaoFinanceiro& S, const QString& Tipo, const QString& Nome,
                                        const QString& EmpresaLancamento) {
  ChecagemEmpresa c;
  if (Tipo == u"funcionário")
    c.Empresa = EmpresaDaContraparte(S.Rede, QStringLiteral("vendedor"), QStringLiteral("nome"), Nome, EmpresaLancamento);
  else if (Tipo == u"cliente")
    c.Empresa = EmpresaDaContraparte(S.Rede, QStringLiteral("cliente"), QStringLiteral("fantasia"), Nome, EmpresaLancamento);
  else
    c.Empresa = EmpresaDaContraparte(S.Rede, QStringLiteral("fornec"), QStringLiteral("fantasia"), Nome, EmpresaLancamento);
  if (c.Empresa.isEmpty()) c.Empresa = S.Empresa;
  if (EmpresaLancamento.trimmed().isEmpty()) {
    c.Troca = true;
    return c;
  }
  if (EmpresaLancamento.trimmed().compare(c.Empresa, Qt::CaseInsensitive) == 0) return c;
  c.Pergunta = S.Apelido() + QStringLiteral(", a empresa definida nesse lançamento [") + EmpresaLancamento +
               QStringLiteral("] está diferente da empresa do ") + Tipo + QStringLiteral(" escolhido [") + c.Empresa +
               QStringLiteral("] deseja alterar ?");
  return c;
}

AcaoDoEnter EnterNaTela(LugarDoEnter Lugar, bool UltimaColuna, bool LancamentoLiberado, bool NChequeVisivel) {
  switch (Lugar) {
    case LugarDoEnter::DataDiferenca:
      return AcaoDoEnter::SigaDiferenca;
    case LugarDoEnter::GradeLista:
    case LugarDoEnter::GradeDistribuir:
      return UltimaColuna ? AcaoDoEnter::ProximoControle : AcaoDoEnter::ProximaColuna;
    case LugarDoEnter::Lancamento:
      return AcaoDoEnter::Grava;
    case LugarDoEnter::Cheque:
      return LancamentoLiberado ? AcaoDoEnter::ProximoControle : AcaoDoEnter::Grava;
    case LugarDoEnter::HistoricoDistribuir:
      return NChequeVisivel ? AcaoDoEnter::ProximoControle : AcaoDoEnter::NovaLinhaDistribuir;
    case LugarDoEnter::Proprio:
      return AcaoDoEnter::DoControle;
    case LugarDoEnter::Outro:
      break;
  }
  return AcaoDoEnter::ProximoControle;
}

AcaoDoEsc EscNaTela(bool PainelAberto, bool ListaEmConsulta, bool EditandoNaLista) {
  if (PainelAberto) return AcaoDoEsc::FechaPaineis;
  if (EditandoNaLista) return AcaoDoEsc::DaGrade;
  return ListaEmConsulta ? AcaoDoEsc::FechaTela : AcaoDoEsc::VoltaALista;
}
