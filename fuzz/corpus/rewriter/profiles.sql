select a.user_profile_option_name,
nvl(b.profile_option_value,'No Profile Option Value') Value
from fnd_profile_option_values b, fnd_profile_options a, fnd_responsibility e, fnd_user c, fnd_application d
where 1=1
and b.application_id(+)=a.application_id
and b.profile_option_id(+)=a.profile_option_id
and b.level_value=c.user_id(+)
and b.level_value=d.application_id(+)
and b.level_value=e.responsibility_id(+)
order by 1,2